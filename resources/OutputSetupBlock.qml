import QtQuick 2.15

// A count beside its meaning, as the channel set-up page shows the numbers of pre and post
// sends, group assigns and direct outputs.
StripBlock {
    id: setupBlock

    property int number: 0
    property string text

    implicitWidth: 120
    implicitHeight: metrics.stripBlockHeightSmall

    NumberLabel {
        id: numberLabel
        objectName: "outputSetupNumber"
        anchors.left: parent.left
        anchors.leftMargin: metrics.marginSmall
        anchors.verticalCenter: parent.verticalCenter
        width: metrics.controlSizeSmall
        height: width
        color: colors.channelDarkBg
        text: setupBlock.number
    }

    Text {
        objectName: "outputSetupText"
        anchors.left: numberLabel.right
        anchors.leftMargin: metrics.marginSmall
        anchors.right: parent.right
        anchors.rightMargin: metrics.marginSmall
        anchors.verticalCenter: parent.verticalCenter
        text: setupBlock.text
        color: colors.lightText
        font.pixelSize: metrics.fontSizeSmall
        elide: Text.ElideRight
    }
}
