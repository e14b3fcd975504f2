import QtQuick 2.15

// An insert point on the channel set-up page: its text, elided in the middle, and while the
// trim is shown a bar of the insert's trim, drawn from the centre towards the value.
StripBlock {
    id: insertBlock

    property string text
    property bool showTrim: false
    property real trim: 0
    property real trimMinimum: -18
    property real trimMaximum: 18

    readonly property real trimFraction: Math.max(0, Math.min(1, (trim - trimMinimum) / (trimMaximum - trimMinimum)))

    implicitWidth: 120
    implicitHeight: metrics.stripBlockHeightSmall

    Text {
        objectName: "insertPointText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: metrics.marginSmall
        anchors.verticalCenter: parent.verticalCenter
        text: insertBlock.text
        color: colors.lightText
        font.pixelSize: metrics.fontSizeSmall
        elide: Text.ElideMiddle
        horizontalAlignment: Text.AlignHCenter
    }

    Item {
        objectName: "insertPointTrim"
        visible: insertBlock.showTrim
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 3

        Rectangle {
            anchors.fill: parent
            color: colors.channelDarkBg
        }
        Rectangle {
            objectName: "insertPointTrimBar"
            readonly property real centre: parent.width / 2
            readonly property real end: parent.width * insertBlock.trimFraction
            x: Math.min(centre, end)
            width: Math.abs(end - centre)
            height: parent.height
            color: colors.lightText
        }
    }
}
