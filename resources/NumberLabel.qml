import QtQuick 2.15

// A small rounded badge with a centred text.
Rectangle {
    id: label

    property string text
    property int fontSize: metrics.fontSizeSmall
    property color textColor: colors.lightText

    radius: metrics.marginSmall

    Text {
        objectName: "numberLabelText"
        anchors.centerIn: parent
        text: label.text
        color: label.textColor
        font.pixelSize: label.fontSize
    }
}
