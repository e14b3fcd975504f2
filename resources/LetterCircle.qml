import QtQuick 2.15

// A light circle with one bold letter.
Rectangle {
    id: circle

    property string letter
    property int letterSize: 0
    property color letterColor: colors.background

    width: metrics.letterCircleSize
    height: width
    radius: width / 2
    color: colors.lightText

    Text {
        objectName: "letterCircleText"
        anchors.centerIn: parent
        text: circle.letter
        color: circle.letterColor
        font.bold: true
        font.pixelSize: circle.letterSize > 0 ? circle.letterSize : circle.height * 0.6
    }
}
