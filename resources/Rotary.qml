import QtQuick 2.15
import "WheelEventInterpreter.js" as WheelEventInterpreter

// An endless on-screen rotary: horizontal drags and the wheel report turns.
MouseArea {
    id: rotary

    property color color: colors.lightText
    property real ledRingWidth: 3
    property bool showLedRing: true
    property int lastPosition: 0
    readonly property bool rotaryTouched: containsMouse || pressed

    signal rotaryTurned(int amount)

    function updateRotary(delta) {
        if (delta === 0)
            return;
        knob.rotation = (knob.rotation + delta) % 360;
        rotaryTurned(delta);
    }

    hoverEnabled: true

    onPressed: lastPosition = Math.round(mouse.x)
    onPositionChanged: {
        if (!pressed)
            return;
        var x = Math.round(mouse.x);
        updateRotary(x - lastPosition);
        lastPosition = x;
    }
    onWheel: {
        updateRotary(WheelEventInterpreter.yDelta(wheel) * 4);
        wheel.accepted = true;
    }

    Rectangle {
        objectName: "rotaryRing"
        visible: rotary.showLedRing
        anchors.centerIn: parent
        width: Math.min(rotary.width, rotary.height)
        height: width
        radius: width / 2
        color: "transparent"
        border.width: rotary.ledRingWidth
        border.color: rotary.color
    }

    Image {
        id: knob
        objectName: "rotaryKnob"
        anchors.centerIn: parent
        width: Math.min(rotary.width, rotary.height) - 2 * rotary.ledRingWidth
        height: width
        fillMode: Image.PreserveAspectFit
        source: "img/common/rotary"
    }
}
