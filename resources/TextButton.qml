import QtQuick 2.15

// A push button with a bold text.
PressButton {
    id: button

    property string text
    readonly property int textMargin: 8

    // Wide enough for the text on one line: a button narrower than that breaks it.
    implicitWidth: Math.ceil(label.implicitWidth) + 2 * textMargin
    color: containsPress ? colors.pushButtonPressed : colors.pushButton

    Text {
        id: label
        objectName: "textButtonText"
        anchors.fill: parent
        anchors.margins: button.textMargin
        text: button.text
        color: colors.lightText
        font.pixelSize: 14
        font.bold: true
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
