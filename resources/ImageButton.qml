import QtQuick 2.15
import QtGraphicalEffects 1.0

// A press button showing an image with an optional text under it; a non-transparent
// overlay colour recolours the image.
PressButton {
    id: button

    property string buttonText
    property int textSize: 12
    property color textColor: colors.lightText
    property url imageSource
    property color overlayColor: "transparent"
    property alias sourceSize: image.sourceSize

    readonly property bool recoloured: overlayColor.a > 0

    implicitWidth: image.sourceSize.width * 1.2
    implicitHeight: image.sourceSize.height * 1.2 + label.height
    anchors.margins: metrics.stripMargin * 2

    Image {
        id: image
        objectName: "imageButtonImage"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -label.height / 2
        source: button.imageSource
        visible: !button.recoloured
    }

    ColorOverlay {
        objectName: "imageButtonOverlay"
        anchors.fill: image
        source: image
        color: button.overlayColor
        visible: button.recoloured
    }

    Text {
        id: label
        objectName: "imageButtonText"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: text.length > 0 ? contentHeight + 3 : 0
        text: button.buttonText
        color: button.textColor
        font.pixelSize: button.textSize
        font.bold: false
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
    }
}
