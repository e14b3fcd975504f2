import QtQuick 2.15

// A rectangle that drags itself; its touch area reaches touchThreshold beyond both sides
// (left and right for horizontal drags, top and bottom otherwise).
Rectangle {
    id: rectangle

    property alias drag: mouseArea.drag
    property int touchThreshold: metrics.controlSizeMedium

    signal pressed()
    signal doubleClicked()

    readonly property bool horizontalDrag: mouseArea.drag.axis === Drag.XAxis

    color: colors.lightGrey

    MouseArea {
        id: mouseArea
        objectName: "draggableRectangleArea"
        anchors.fill: parent
        anchors.leftMargin: rectangle.horizontalDrag ? -rectangle.touchThreshold : 0
        anchors.rightMargin: rectangle.horizontalDrag ? -rectangle.touchThreshold : 0
        anchors.topMargin: rectangle.horizontalDrag ? 0 : -rectangle.touchThreshold
        anchors.bottomMargin: rectangle.horizontalDrag ? 0 : -rectangle.touchThreshold
        drag.target: rectangle
        onPressed: rectangle.pressed()
        onDoubleClicked: rectangle.doubleClicked()
    }
}
