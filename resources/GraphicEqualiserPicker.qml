import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// Picks graphic equalisers of the session: a grid filled top to bottom, three rows high and
// five columns a screen across two screens. Excluded equalisers are dimmed and cannot be
// picked.
PickerBase {
    id: picker

    readonly property QtObject equalisers: uiModel.session.graphicEqModel
    readonly property int rows: 3
    readonly property int columnsPerScreen: 5
    readonly property int screens: 2

    function pickEqualiser(equaliser) {
        if (!equaliser || excluded(equaliser))
            return false;
        return toggleItem(equaliser);
    }

    title: qsTr("Pick Graphics EQs") + phrase.isTranslatable
    titleColor: colors.geqMenu

    GridView {
        id: grid
        objectName: "equaliserGrid"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.topMargin: metrics.marginTop
        width: cellWidth * picker.columnsPerScreen * picker.screens
        height: cellHeight * picker.rows
        flow: GridView.FlowTopToBottom
        interactive: false
        cellWidth: settings.screenWidth / picker.columnsPerScreen
        cellHeight: (picker.contentArea.height - metrics.marginTop) / picker.rows
        model: picker.equalisers

        delegate: PickerDelegateBase {
            id: delegate

            readonly property QtObject equaliser: modelData
            readonly property bool unavailable: picker.excluded(equaliser)

            objectName: "equaliserPosition"
            width: grid.cellWidth - metrics.stripMargin
            height: grid.cellHeight - metrics.stripMargin
            opacity: unavailable ? 0.7 : 1
            picked: picker.selectedItems.indexOf(equaliser) >= 0
            preSelected: picker.startingSelection.indexOf(equaliser) >= 0
            highlightActive: picker.highlightOriginalSelection
            selected: equaliser === picker.activeItem
            gangColor: equaliser.belongsToGang ? equaliser.gangColor : "transparent"
            delegateComponent: Rectangle {
                color: delegate.selected ? colors.geqHighlight : colors.geqBackground
                radius: metrics.radiusSmall

                CommonText {
                    anchors.centerIn: parent
                    font.pixelSize: metrics.fontSizeLarge
                    text: qsTr("GEQ %1").arg(index + 1) + phrase.isTranslatable
                }
            }

            onClicked: picker.pickEqualiser(equaliser)
        }
    }
}
