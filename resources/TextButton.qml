import QtQuick 2.15

// A push button with a bold text.
PressButton {
    id: button

    property string text

    color: containsPress ? colors.pushButtonPressed : colors.pushButton

    Text {
        objectName: "textButtonText"
        anchors.fill: parent
        anchors.margins: 8
        text: button.text
        color: colors.lightText
        font.pixelSize: 14
        font.bold: true
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
