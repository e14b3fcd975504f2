import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0
import "qrc:/javascript/EffectFunctions.js" as EffectFunctions

// The effects rack: the session's effect slots in two columns of four. A tap on a slot
// opens its effect page; in edit mode, on press-and-hold or on an empty slot the type
// picker opens instead.
View {
    id: menu

    property bool editMode: false
    readonly property QtObject effectModel: uiModel.session.effectModel
    readonly property QtObject tapTempoControl: uiModel.session.globalTapTempoControl
    readonly property int rows: 4
    readonly property int columns: 2

    function effectViewForType(type) {
        return EffectFunctions.effectViewForType(type);
    }

    function openEffectView(effect) {
        viewStack.openView("FXView.qml", qsTr("FX Slot") + phrase.isTranslatable, {"effectObject": effect}, true);
    }

    function openTypePicker(effect) {
        viewStack.openView(typePicker, qsTr("Select Effect") + phrase.isTranslatable, {"effectObject": effect},
                           false);
    }

    function slotChosen(effect, held) {
        if (!effect)
            return;
        if (editMode || held || effect.type === Effect.None || effectViewForType(effect.type) === "")
            openTypePicker(effect);
        else
            openEffectView(effect);
    }

    function typePicked(picker, effect, type) {
        effect.type = type;
        viewStack.closeView(picker);
        // A type the console had no resource for leaves the slot as it was.
        if (type !== Effect.None && effect.type !== Effect.None)
            openEffectView(effect);
        editMode = false;
    }

    title: qsTr("FX Rack") + phrase.isTranslatable
    titleColor: colors.fxMenu
    onViewStatusChanged: {
        if (viewStatus === ViewStatus.Inactivating)
            editMode = false;
    }

    topBarActions: [
        Action {
            objectName: "fxEditAction"
            text: qsTr("Edit") + phrase.isTranslatable
            highlightEnabled: menu.editMode
            highlightColor: colors.fxMenu
            onTriggered: menu.editMode = !menu.editMode
        },
        Action {
            objectName: "fxGlobalTapAction"
            text: qsTr("Global Tap") + phrase.isTranslatable
            enabled: menu.tapTempoControl !== null
            highlightEnabled: menu.viewStatus === ViewStatus.Active && menu.tapTempoControl !== null
                              && menu.tapTempoControl.enabled
            highlightColor: colors.delayView
            onTriggered: menu.tapTempoControl.enabled = !menu.tapTempoControl.enabled
        }
    ]

    Grid {
        id: grid
        objectName: "fxSlotGrid"
        anchors.fill: parent
        anchors.margins: metrics.stripMargin
        columns: menu.columns
        rows: menu.rows
        flow: Grid.TopToBottom
        spacing: metrics.stripMargin

        Repeater {
            model: menu.effectModel

            Item {
                id: cell

                readonly property QtObject effect: modelData
                readonly property bool empty: !effect || effect.type === Effect.None

                objectName: "fxSlot" + index
                width: (grid.width - (menu.columns - 1) * grid.spacing) / menu.columns
                height: (grid.height - (menu.rows - 1) * grid.spacing) / menu.rows

                Loader {
                    id: tile
                    objectName: "fxSlotTile"
                    anchors.fill: parent
                    anchors.leftMargin: number.width + metrics.marginMedium
                    sourceComponent: cell.empty ? emptyTile : effectTile
                }

                Component {
                    id: emptyTile
                    FXEmptyDelegate {
                        editMode: menu.editMode
                    }
                }

                Component {
                    id: effectTile
                    FXDelegate {
                        effect: cell.effect
                        editMode: menu.editMode
                    }
                }

                Connections {
                    target: tile.item
                    function onClicked() { menu.slotChosen(cell.effect, false); }
                    function onPressAndHold() { menu.slotChosen(cell.effect, true); }
                }

                Column {
                    id: number
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: metrics.controlSizeMedium

                    CommonText {
                        objectName: "fxSlotNumber"
                        anchors.horizontalCenter: parent.horizontalCenter
                        font.pixelSize: metrics.fontSizeExtraLarge
                        font.bold: !cell.empty
                        text: index + 1
                    }

                    Image {
                        objectName: "fxSlotPadlock"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: metrics.controlSizeSmall
                        height: width
                        visible: cell.effect ? cell.effect.safeEnabled : false
                        source: "img/common/padlock-closed"
                    }
                }
            }
        }
    }

    Component {
        id: typePicker

        FXTypePicker {
            id: picker
            onEffectTypePicked: menu.typePicked(picker, effectObject, type)
        }
    }
}
