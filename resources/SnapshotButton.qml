import QtQuick 2.15
import Quorvel.Components 2.0

// The small square button of a snapshot row: an icon above a one-line label that shrinks to
// fit and elides, drawn at half opacity while pressed or disabled, with a thin separator at its
// left.
MouseArea {
    id: button

    property string text
    property url iconSource: "img/common/white-arrow"
    property real iconScale: 1.0
    property real iconRotation: 0

    width: height

    Rectangle {
        objectName: "snapshotButtonSeparator"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: colors.background
    }

    Column {
        id: content
        objectName: "snapshotButtonContent"
        anchors.centerIn: parent
        width: parent.width - 2 * metrics.marginSmall
        opacity: button.pressed || !button.enabled ? 0.5 : 1.0

        Image {
            objectName: "snapshotButtonIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: button.width / 2 * button.iconScale
            height: width
            fillMode: Image.PreserveAspectFit
            source: button.iconSource
            rotation: button.iconRotation
        }

        Text {
            objectName: "snapshotButtonText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: metrics.fontSizeExtraSmall
            font.pixelSize: metrics.fontSizeMedium
            color: colors.lightText
            text: button.text
        }
    }
}
