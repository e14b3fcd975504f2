import QtQuick 2.15
import "WheelEventInterpreter.js" as WheelEventInterpreter

// Turns the wheel events of a mouse area into value changes of whole steps: fractions
// of a step (trackpads) add up until they make one.
Item {
    id: control

    property real minStepSize: 1
    property MouseArea mouseTarget: null
    property int requiredKeyModifier: Qt.NoModifier

    signal valueChanged(real value)

    // The steps read but not yet reported.
    property real accumulator: 0

    Connections {
        target: control.mouseTarget
        ignoreUnknownSignals: true

        function onWheel(wheel) {
            wheel.accepted = true;
            if (control.requiredKeyModifier !== Qt.NoModifier
                    && !(wheel.modifiers & control.requiredKeyModifier))
                return;
            control.accumulator += WheelEventInterpreter.yDelta(wheel);
            if (Math.abs(control.accumulator) >= control.minStepSize) {
                var steps = Math.round(control.accumulator / control.minStepSize);
                control.accumulator = 0;
                control.valueChanged(control.minStepSize * steps);
            }
        }
    }
}
