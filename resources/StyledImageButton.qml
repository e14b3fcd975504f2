import QtQuick 2.15

// A round button with an icon that can be scaled and moved off centre.
Rectangle {
    id: button

    property url iconSource
    property real iconScale: 1
    property real verticalOffset: 0
    property real horizontalOffset: 0
    // For the users' own styling.
    property bool checked: false
    readonly property bool pressed: mouseArea.pressed

    signal clicked()

    radius: 180
    border.width: 2

    Image {
        objectName: "styledImageButtonIcon"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: button.verticalOffset
        anchors.horizontalCenterOffset: button.horizontalOffset
        width: button.width - 15
        height: width
        scale: button.iconScale
        source: button.iconSource
        fillMode: Image.PreserveAspectFit
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
