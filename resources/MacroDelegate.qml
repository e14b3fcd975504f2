import QtQuick 2.15

// One macro button of the macro bar and of the macro view: the icon on a rounded square of the
// macro's colour (dimmed while pressed), a check mark at the icon's lower right corner while a
// checkable macro is checked, and the title to its right.
MouseArea {
    id: button

    property url icon
    property string title
    property color color: colors.macrosMenu
    property int fontSize: metrics.fontSizeMedium
    // The square takes at most half the button, so that the title keeps room beside it.
    property int imageSize: Math.max(0, Math.min(height, width / 2) - 2 * metrics.marginMedium)
    property real iconRotation: 0
    property bool checked: false
    property bool checkable: false
    property var arguments

    width: metrics.stripWidth * 1.5
    height: metrics.macroBarHeight
    opacity: enabled ? 1 : 0.5

    Rectangle {
        id: square
        objectName: "macroSquare"
        anchors.left: parent.left
        anchors.leftMargin: metrics.marginMedium
        anchors.verticalCenter: parent.verticalCenter
        width: button.imageSize
        height: width
        radius: metrics.radiusSmall
        color: button.pressed ? Qt.darker(button.color, 1.5) : button.color

        Image {
            objectName: "macroIcon"
            anchors.centerIn: parent
            width: parent.width * 0.7
            height: width
            source: button.icon
            rotation: button.iconRotation
            fillMode: Image.PreserveAspectFit
        }

        Image {
            objectName: "macroCheckmark"
            anchors.horizontalCenter: parent.right
            anchors.verticalCenter: parent.bottom
            width: parent.width * 0.4
            height: width
            source: "img/common/checkmark"
            fillMode: Image.PreserveAspectFit
            visible: button.checkable && button.checked
        }
    }

    Text {
        objectName: "macroTitle"
        anchors.left: square.right
        anchors.right: parent.right
        anchors.leftMargin: metrics.marginMedium
        anchors.rightMargin: metrics.marginSmall
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        text: button.title
        color: colors.lightText
        font.pixelSize: button.fontSize
        // Long titles wrap and shrink to fit; a word that still does not fit is elided.
        fontSizeMode: Text.Fit
        minimumPixelSize: metrics.fontSizeExtraSmall
        wrapMode: Text.WordWrap
        elide: Text.ElideMiddle
        verticalAlignment: Text.AlignVCenter
    }
}
