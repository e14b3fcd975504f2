import QtQuick 2.15
import QtQml 2.15
import Quorvel.Worksurface 1.0
import kestrune 1.0

// Picks channels laid out as in the console overview: the banks in rows one screen wide, the
// master bank at the right and the unassigned channels at the bottom left. A position is
// excluded when it is empty, its channel is listed as excluded or its strip type is. The
// positions of the main view's current layer and of the master bank keep their work-surface
// strip controls while the picker is shown.
PickerBase {
    id: picker

    property var excludedStripTypes: []
    // The faces of the positions; a picker that edits a value per channel gives its own.
    property Component positionDelegate: Component {
        DefaultPickerDelegate {}
    }
    property Component unassignedDelegate: Component {
        UnassignedPickerDelegate {}
    }

    readonly property int channelsPerBank: settings.channelsPerBank
    readonly property real bankWidth: channelsPerBank * metrics.stripWidth
    readonly property bool hasMasterBank: !!uiModel.masterBank
    readonly property int visibleBankCount: Math.max(1, settings.numberOfScreens - (hasMasterBank ? 1 : 0))
    readonly property int firstLayerRow: channelView.currentLayerIndex * visibleBankCount
    property bool _attached: false

    function channelExcluded(channel) {
        return !channel || excluded(channel) || excludedStripTypes.indexOf(channel.type) >= 0;
    }

    // Picks or unpicks the channel of a position; an excluded channel is left alone.
    function pickChannel(channel) {
        if (channelExcluded(channel))
            return false;
        return toggleItem(channel);
    }

    // Every channel of that strip type that may be picked (all of them for StripTypeAll or
    // none given): the banks by row and position, then the master bank, then the unassigned
    // channels.
    function selectAll(stripType) {
        const everyType = stripType === undefined || stripType === Kestrune.StripTypeAll;
        const pick = function (channel) {
            if (channel && !channelExcluded(channel) && (everyType || channel.type === stripType))
                addItem(channel);
        };
        const banks = uiModel.banks;
        for (let row = 0; row < banks.count; ++row) {
            const bank = banks.bankAt(row);
            for (let position = 0; position < channelsPerBank; ++position)
                pick(bank.channelAt(position));
        }
        if (uiModel.masterBank) {
            for (let position = 0; position < channelsPerBank; ++position)
                pick(uiModel.masterBank.channelAt(position));
        }
        const unused = uiModel.unusedChannels;
        for (let row = 0; row < unused.length; ++row)
            pick(unused.channel(row));
    }

    title: qsTr("Pick Channels") + phrase.isTranslatable
    titleColor: colors.inputChannel

    onActiveChanged: {
        if (active)
            _attached = true;
    }

    // One position: the face given by the picker, told its channel and its state, and the
    // strip controls of the surface while it is bound.
    component Position: Loader {
        id: position

        // Ids of the picker are not seen inside an inline component: it is handed in.
        property Item pickerView: null
        property QtObject channel: null
        property bool bound: false
        property int sectionIndex: 0
        property int stripIndex: 0

        sourceComponent: position.pickerView ? position.pickerView.positionDelegate : null

        Binding { restoreMode: Binding.RestoreNone; target: position.item; property: "channel"; value: position.channel }
        Binding { restoreMode: Binding.RestoreNone; target: position.item; property: "excluded"; value: !position.pickerView || position.pickerView.channelExcluded(position.channel) }
        Binding {
            restoreMode: Binding.RestoreNone
            target: position.item
            property: "picked"
            value: !!position.channel && !!position.pickerView
                   && position.pickerView.selectedItems.indexOf(position.channel) >= 0
        }
        Binding {
            restoreMode: Binding.RestoreNone
            target: position.item
            property: "preSelected"
            value: !!position.channel && !!position.pickerView
                   && position.pickerView.startingSelection.indexOf(position.channel) >= 0
        }
        Binding { restoreMode: Binding.RestoreNone; target: position.item; property: "highlightActive"; value: !!position.pickerView && position.pickerView.highlightOriginalSelection }
        Binding {
            restoreMode: Binding.RestoreNone
            target: position.item
            property: "selected"
            value: !!position.channel && !!position.pickerView && position.channel === position.pickerView.activeItem
        }
        Connections {
            target: position.item
            function onClicked() {
                if (position.pickerView)
                    position.pickerView.pickChannel(position.channel);
            }
        }

        OverviewStripBindings {
            objectName: "positionBindings"
            channel: position.channel
            bound: position.bound && !!position.pickerView && position.pickerView.visible
            sectionIndex: position.sectionIndex
            index: position.stripIndex
        }
    }

    GridView {
        id: bankGrid
        objectName: "pickerBankGrid"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: unassignedGrid.top
        width: picker.bankWidth * picker.visibleBankCount
        clip: true
        cellWidth: picker.bankWidth
        cellHeight: metrics.outputBlockHeight
        model: picker._attached ? uiModel.banks : null
        currentIndex: picker.firstLayerRow
        highlightFollowsCurrentItem: false

        delegate: Row {
            id: bankRow

            readonly property int row: index
            readonly property bool onLayer: index >= picker.firstLayerRow
                                            && index < picker.firstLayerRow + picker.visibleBankCount

            objectName: "pickerBank" + index
            width: picker.bankWidth
            height: metrics.outputBlockHeight

            Repeater {
                model: bank
                delegate: Position {
                    objectName: "pickerPosition"
                    pickerView: picker
                    width: metrics.stripWidth
                    height: metrics.outputBlockHeight
                    channel: model.channel ? model.channel : null
                    bound: bankRow.onLayer
                    sectionIndex: bankRow.row - picker.firstLayerRow
                    stripIndex: index
                }
            }
        }
    }

    Row {
        id: masterBank
        objectName: "pickerMasterBank"
        anchors.right: parent.right
        anchors.top: parent.top
        visible: picker.hasMasterBank

        Repeater {
            model: picker._attached && picker.hasMasterBank ? uiModel.masterBank : null
            delegate: Position {
                objectName: "pickerMasterPosition"
                pickerView: picker
                width: metrics.stripWidth
                height: metrics.outputBlockHeight
                channel: model.channel ? model.channel : null
                bound: true
                sectionIndex: Surface.masterSectionIndex
                stripIndex: index
            }
        }
    }

    GridView {
        id: unassignedGrid
        objectName: "pickerUnassignedGrid"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: picker.bankWidth * picker.visibleBankCount
        height: Math.max(metrics.outputBlockHeight,
                         Math.ceil(count / Math.max(1, Math.floor(width / cellWidth))) * cellHeight)
        clip: true
        cellWidth: metrics.stripWidth
        cellHeight: metrics.outputBlockHeight / 2
        model: picker._attached ? uiModel.unusedChannels : null

        delegate: Loader {
            id: unassigned

            readonly property QtObject channel: model.channel ? model.channel : null

            objectName: "pickerUnassigned"
            width: metrics.stripWidth
            height: metrics.outputBlockHeight / 2
            sourceComponent: picker.unassignedDelegate

            Binding { restoreMode: Binding.RestoreNone; target: unassigned.item; property: "channel"; value: unassigned.channel }
            Binding { restoreMode: Binding.RestoreNone; target: unassigned.item; property: "excluded"; value: picker.channelExcluded(unassigned.channel) }
            Binding {
                restoreMode: Binding.RestoreNone
                target: unassigned.item
                property: "picked"
                value: !!unassigned.channel && picker.selectedItems.indexOf(unassigned.channel) >= 0
            }
            Binding {
                restoreMode: Binding.RestoreNone
                target: unassigned.item
                property: "preSelected"
                value: !!unassigned.channel && picker.startingSelection.indexOf(unassigned.channel) >= 0
            }
            Binding { restoreMode: Binding.RestoreNone; target: unassigned.item; property: "highlightActive"; value: picker.highlightOriginalSelection }
            Binding {
                restoreMode: Binding.RestoreNone
                target: unassigned.item
                property: "selected"
                value: !!unassigned.channel && unassigned.channel === picker.activeItem
            }
            Connections {
                target: unassigned.item
                function onClicked() {
                    picker.pickChannel(unassigned.channel);
                }
            }
        }
    }
}
