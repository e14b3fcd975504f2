import QtQuick 2.15

// One tile of a dynamics mode picker: the mode's icon and name, beneath them an optional note
// (such as the number of blocks left) and "Selected" for the current mode. A tile that
// cannot be chosen is faded and ignores presses.
PressButton {
    id: modeItem

    property string title
    property url iconSource
    property bool selected: false
    property string note
    property bool available: true

    signal chosen()

    enabled: available
    color: selected ? colors.mediumGrey : colors.channelDarkBg
    border.color: selected ? colors.lightText : "transparent"
    border.width: 2
    implicitWidth: 2 * metrics.stripWidth
    implicitHeight: 2 * metrics.stripWidth
    onClicked: chosen()

    Column {
        anchors.centerIn: parent
        spacing: metrics.marginSmall
        opacity: modeItem.available ? 1 : 0.3

        Image {
            objectName: "modeItemIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            source: modeItem.iconSource
        }
        Text {
            objectName: "modeItemTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: modeItem.title
            color: colors.lightText
            font.pixelSize: metrics.fontSizeMedium
        }
        Text {
            objectName: "modeItemNote"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: modeItem.note
            color: colors.lightText
            font.pixelSize: metrics.fontSizeSmall
        }
        Text {
            objectName: "modeItemSelected"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: modeItem.selected
            text: qsTr("Selected") + phrase.isTranslatable
            color: colors.lightText
            font.pixelSize: metrics.fontSizeSmall
        }
    }
}
