import QtQuick 2.15

// The gang marker of a strip: a bar in the gang colour, 4 pixels high and as wide as its
// parent, with a 1-pixel black line at its bottom.
Rectangle {
    id: indicator

    property color gangColor: "transparent"

    width: parent ? parent.width : 0
    height: 4
    color: gangColor

    Rectangle {
        objectName: "gangIndicatorLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "black"
    }
}
