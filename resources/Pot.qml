import QtQuick 2.15
import "WheelEventInterpreter.js" as WheelEventInterpreter

// An on-screen pot over positions 0 to 511, turned by horizontal drags and the wheel.
MouseArea {
    id: pot

    property int potPosition: 0
    property color color: colors.lightText
    property real ledRingWidth: 3
    property bool showLedRing: true
    property int lastPosition: 0

    readonly property int positionCount: 512

    // A move that would leave the range is dropped whole.
    function updatePotPosition(delta) {
        var position = potPosition + delta;
        if (position === potPosition || position < 0 || position >= positionCount)
            return;
        knob.rotation = (knob.rotation + delta) % 360;
        potPosition = position;
    }

    onPressed: lastPosition = Math.round(mouse.x)
    onPositionChanged: {
        var x = Math.round(mouse.x);
        updatePotPosition(x - lastPosition);
        lastPosition = x;
    }
    onWheel: {
        updatePotPosition(WheelEventInterpreter.yDelta(wheel) * 4);
        wheel.accepted = true;
    }

    CircularProgressBar {
        objectName: "potOuterRing"
        visible: pot.showLedRing
        anchors.centerIn: parent
        width: pot.width + metrics.marginSmall
        height: width
        lineWidth: 4
        lineColor: pot.color
        currentValue: 100
        maximumValue: 100
    }

    CircularProgressBar {
        objectName: "potPositionArc"
        visible: pot.showLedRing
        anchors.centerIn: parent
        width: pot.width - metrics.marginSmall
        height: width
        lineWidth: pot.ledRingWidth
        lineColor: colors.green
        currentValue: pot.potPosition
        maximumValue: pot.positionCount - 1
    }

    Image {
        id: knob
        objectName: "potKnob"
        anchors.centerIn: parent
        width: pot.width / 2
        height: width
        fillMode: Image.PreserveAspectFit
        source: "img/common/pot"
    }
}
