import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The banks of the console overview, one row a bank and one screen wide. The current row is the
// first bank of the main view's current layer. Picked banks are outlined while editing banks;
// stars mark the banks while the master bank is chosen and arrows while banks are reordered, and
// then a bank dragged into another bank's row exchanges places with it.
GridView {
    id: grid

    property QtObject overview: null
    readonly property int mode: overview ? overview.mode : OverviewMode.None
    readonly property real bankWidth: settings.channelsPerBank * metrics.stripWidth
    readonly property int currentLayerRow: channelView.currentLayerIndex * (overview ? overview.visibleBankCount : 1)
    readonly property int bankCount: uiModel.banks.count
    // Dragging a bank starts on press when all banks fit on the screen, else on press and hold.
    readonly property bool dragStartsOnPress: {
        const master = !!uiModel.masterBank;
        if (settings.consoleType === ConsoleSettings.QuorvelM60)
            return !(bankCount > 10 && master);
        return master ? bankCount <= 5 : bankCount <= 10;
    }
    readonly property int _scrollDuration: 1000

    // The bank row at `from` was dragged into the row at `to`: the two exchange places and the
    // dragged bank stays centred.
    function exchangeBanks(from, to) {
        if (mode !== OverviewMode.EditOrganizeBanks || from === to || from < 0 || to < 0 || from >= count || to >= count)
            return false;
        uiModel.banks.switchBankPositions(from, to);
        positionViewAtIndex(to, GridView.Center);
        return true;
    }

    // Dragging a channel over a bank brings the bank to the centre of the grid.
    function centreBank(row) {
        const target = Math.max(0, Math.min(contentHeight - height,
                                            Math.floor(row * cellWidth / width) * cellHeight - (height - cellHeight) / 2));
        scroll.to = isNaN(target) ? 0 : target;
        scroll.restart();
    }

    clip: true
    cellWidth: bankWidth
    cellHeight: metrics.outputBlockHeight
    model: uiModel.banks
    currentIndex: mode === OverviewMode.EditOrganizeBanks ? -1 : currentLayerRow
    highlightFollowsCurrentItem: false
    interactive: mode !== OverviewMode.EditOrganizeBanks

    NumberAnimation {
        id: scroll
        target: grid
        property: "contentY"
        duration: grid._scrollDuration
        easing.type: Easing.InOutQuad
    }

    delegate: Item {
        id: bankItem

        readonly property QtObject bankObject: bank
        readonly property int row: index
        readonly property bool onLayer: grid.overview && grid.mode !== OverviewMode.EditOrganizeBanks
                                        && index >= grid.currentLayerRow
                                        && index < grid.currentLayerRow + grid.overview.visibleBankCount
        readonly property bool picked: !!grid.overview && !!bank && grid.overview.bankPicked(bank.bankNumber)

        objectName: "overviewBank"
        width: grid.bankWidth
        height: grid.cellHeight

        Item {
            id: content
            objectName: "bankContent"
            width: bankItem.width
            height: bankItem.height

            Drag.active: bankDrag.drag.active
            Drag.keys: ["overviewBank"]
            Drag.source: bankItem
            Drag.hotSpot.x: width / 2
            Drag.hotSpot.y: height / 2

            states: State {
                when: bankDrag.drag.active && !!grid.overview
                ParentChange { target: content; parent: grid.overview.dragLayer }
            }

            Rectangle {
                objectName: "currentBankMark"
                anchors.fill: parent
                color: colors.channelDarkBg
                visible: bankItem.GridView.isCurrentItem
            }

            Row {
                Repeater {
                    model: bank

                    OverviewChannelDelegate {
                        overview: grid.overview
                        objectName: "overviewPosition"
                        width: metrics.stripWidth
                        height: grid.cellHeight
                        channel: model.channel ? model.channel : null
                        sourceModel: bankItem.bankObject
                        row: index
                        bound: bankItem.onLayer
                        sectionIndex: bankItem.row - grid.currentLayerRow
                        onDragEntered: grid.centreBank(bankItem.row)
                    }
                }
            }

            Rectangle {
                objectName: "pickedBankOutline"
                anchors.fill: parent
                color: "transparent"
                border.color: colors.darkRed
                border.width: 4
                visible: grid.mode === OverviewMode.EditBanks && bankItem.picked
            }

            Repeater {
                model: 2

                Text {
                    objectName: "masterBankStar"
                    x: index === 0 ? metrics.marginSmall : parent.width - width - metrics.marginSmall
                    anchors.verticalCenter: parent.verticalCenter
                    color: colors.lightText
                    font.pixelSize: metrics.fontSizeExtraLarge
                    text: "\u2605"
                    visible: grid.mode === OverviewMode.EditSetMasterBank
                }
            }

            Repeater {
                model: 2

                Image {
                    objectName: "bankDragArrow"
                    x: index === 0 ? metrics.marginSmall : parent.width - width - metrics.marginSmall
                    anchors.verticalCenter: parent.verticalCenter
                    source: "img/common/vertical-drag-arrow"
                    visible: grid.mode === OverviewMode.EditOrganizeBanks
                }
            }
        }

        // Banks are picked, made master or dragged as a whole in the bank modes.
        MouseArea {
            id: bankDrag
            objectName: "bankMouseArea"

            property bool held: false

            anchors.fill: parent
            enabled: grid.mode === OverviewMode.EditBanks || grid.mode === OverviewMode.EditSetMasterBank
                     || grid.mode === OverviewMode.EditOrganizeBanks
            drag.target: grid.mode === OverviewMode.EditOrganizeBanks && (grid.dragStartsOnPress || held) ? content : null
            onPressAndHold: held = true
            onReleased: {
                held = false;
                if (content.Drag.active)
                    content.Drag.drop();
            }
            onClicked: {
                if (grid.overview)
                    grid.overview.bankClicked(bankItem.bankObject);
            }
        }

        DropArea {
            anchors.fill: parent
            keys: ["overviewBank"]
            onEntered: grid.exchangeBanks(drag.source.row, bankItem.row)
        }
    }
}
