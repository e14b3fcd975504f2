import QtQuick 2.15

// One colour component of the theming view: a box in the colour being edited that shows
// the component as two hexadecimal digits and as a percentage. A new key colour sets only
// this component.
Item {
    id: indicator

    property color key
    property color displayColor: "black"
    property string channel: "r"

    signal clicked()

    readonly property real component: displayColor[channel]

    height: 128

    onKeyChanged: {
        var shown = displayColor;
        displayColor = Qt.rgba(channel === "r" ? key.r : shown.r,
                               channel === "g" ? key.g : shown.g,
                               channel === "b" ? key.b : shown.b, shown.a);
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 10
        radius: 4
        color: indicator.displayColor

        Column {
            anchors.centerIn: parent

            Text {
                objectName: "colorIndicatorHex"
                anchors.horizontalCenter: parent.horizontalCenter
                color: colors.lightText
                font.pixelSize: metrics.fontSizeLarge
                text: ("0" + Math.round(indicator.component * 255).toString(16)).slice(-2).toUpperCase()
            }

            Text {
                objectName: "colorIndicatorPercent"
                anchors.horizontalCenter: parent.horizontalCenter
                color: colors.lightText
                font.pixelSize: metrics.fontSizeSmall
                text: (indicator.component * 100).toFixed(1) + "%"
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: indicator.clicked()
    }
}
