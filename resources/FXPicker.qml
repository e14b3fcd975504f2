import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// Picks effect slots of the rack, numbered 1 to 8 in two columns of four. OK is offered only
// when the picked slots differ from those picked when the picker opened, and hands them over
// with effectsSelected.
PickerBase {
    id: picker

    readonly property QtObject effects: uiModel.session.effectModel
    property var excludedEffectTypes: []
    readonly property bool picksDiffer: {
        if (selectedItems.length !== startingSelection.length)
            return true;
        for (let i = 0; i < startingSelection.length; ++i) {
            if (selectedItems.indexOf(startingSelection[i]) < 0)
                return true;
        }
        return false;
    }

    signal effectsSelected(var effects)

    function slotExcluded(effect) {
        return !effect || excluded(effect) || excludedEffectTypes.indexOf(effect.type) >= 0;
    }

    function pickSlot(effect) {
        if (slotExcluded(effect))
            return false;
        return toggleItem(effect);
    }

    title: qsTr("Pick Slots") + phrase.isTranslatable
    titleColor: colors.fxMenu
    okEnabled: picksDiffer
    onSelectionDone: effectsSelected(items)

    GridView {
        id: grid
        objectName: "slotGrid"
        anchors.centerIn: parent
        width: cellWidth * 2
        height: cellHeight * 4
        flow: GridView.FlowTopToBottom
        interactive: false
        cellWidth: metrics.stripWidth * 3
        cellHeight: Math.min(metrics.outputBlockHeight, (picker.contentArea.height - metrics.marginTop) / 4)
        model: picker.effects

        delegate: PickerDelegateBase {
            id: delegate

            readonly property QtObject effect: modelData
            readonly property int slotNumber: index + 1

            objectName: "slotPosition"
            width: grid.cellWidth - metrics.stripMargin
            height: grid.cellHeight - metrics.stripMargin
            excluded: picker.slotExcluded(effect)
            picked: picker.selectedItems.indexOf(effect) >= 0
            preSelected: picker.startingSelection.indexOf(effect) >= 0
            highlightActive: picker.highlightOriginalSelection
            selected: effect === picker.activeItem
            delegateComponent: Rectangle {
                color: colors.channelLightBg
                radius: metrics.radiusSmall

                CommonText {
                    objectName: "slotNumber"
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.margins: metrics.marginMedium
                    font.pixelSize: metrics.fontSizeLarge
                    font.bold: (delegate.effect && delegate.effect.type !== Effect.None) || delegate.picked
                    text: delegate.slotNumber
                }

                CommonText {
                    objectName: "slotEffectName"
                    anchors.centerIn: parent
                    text: delegate.effect ? delegate.effect.name : ""
                }

                CommonText {
                    objectName: "slotCopyText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: metrics.marginMedium
                    visible: delegate.picked
                    text: qsTr("Copy to Rack Slot %1").arg(delegate.slotNumber) + phrase.isTranslatable
                }
            }

            onPressed: picker.pickSlot(effect)
        }
    }
}
