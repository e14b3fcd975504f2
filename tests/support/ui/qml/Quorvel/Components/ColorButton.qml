import QtQuick 2.15

// Stand-in: a coloured square button with an icon and a text under it.
MouseArea {
    id: button

    property string text
    property url iconSource
    property real iconScale: 0.5
    property color color: colors.lightGrey

    ColorButtonBackground {
        id: background
        width: button.width / 2
        height: width
        anchors.horizontalCenter: parent.horizontalCenter
        bgColor: button.color
        dimmed: button.pressed

        Image {
            anchors.centerIn: parent
            width: parent.width * button.iconScale
            height: width
            source: button.iconSource
            fillMode: Image.PreserveAspectFit
        }
    }

    CommonText {
        anchors.top: background.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: button.text
    }
}
