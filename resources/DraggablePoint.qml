import QtQuick 2.15
import QtGraphicalEffects 1.0

// A round point that can be dragged on both axes, with a touch area larger than itself
// and a glow while it is held.
Item {
    id: point

    property color color: colors.lightText
    property int touchThreshold: metrics.controlSizeMedium
    property alias drag: mouseArea.drag
    readonly property bool touched: mouseArea.pressed

    signal clicked(var mouse)
    signal pressed(var mouse)
    signal doubleClicked(var mouse)

    RectangularGlow {
        objectName: "draggablePointGlow"
        anchors.fill: circle
        visible: mouseArea.pressed
        glowRadius: 64
        cornerRadius: 16
        color: point.color
    }

    Rectangle {
        id: circle
        objectName: "draggablePointCircle"
        anchors.fill: parent
        radius: width / 2
        color: point.color
        border.width: 3
        border.color: colors.lightText
    }

    MouseArea {
        id: mouseArea
        objectName: "draggablePointArea"
        anchors.fill: parent
        anchors.margins: -point.touchThreshold
        drag.target: point
        drag.axis: Drag.XAndYAxis
        onClicked: point.clicked(mouse)
        onPressed: point.pressed(mouse)
        onDoubleClicked: point.doubleClicked(mouse)
    }
}
