import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Ranges 1.0

// Attack, hold and release of a processor, one logarithmic slider each, placed on one time
// axis from the shortest attack to the longest release so that the three read as one scale.
// A slider writes its time only while it is held.
Item {
    id: timingControls

    // The processor facade.
    property QtObject processor: null
    property real sliderHeight: height / 3

    readonly property bool attackPressed: attackSlider.pressed
    readonly property bool holdPressed: holdSlider.pressed
    readonly property bool releasePressed: releaseSlider.pressed
    readonly property bool anyPressed: attackPressed || holdPressed || releasePressed

    readonly property real axisMinimum: GateRange.MinAttackTime
    readonly property real axisMaximum: GateRange.MaxReleaseTime
    // Room at both ends for the end labels of the sliders.
    property real labelMargin: 48

    // Where a time lies on the shared axis, in pixels.
    function axisX(time) {
        return labelMargin + (width - 2 * labelMargin) * Math.log(time / axisMinimum)
               / Math.log(axisMaximum / axisMinimum);
    }

    implicitHeight: 3 * metrics.controlSizeLarge

    Column {
        anchors.fill: parent

        TimeSlider {
            id: attackSlider
            objectName: "attackSlider"
            minValue: GateRange.MinAttackTime
            maxValue: GateRange.MaxAttackTime
            minValueText: "0.5ms"
            maxValueText: "100ms"
            title: qsTr("Attack") + phrase.isTranslatable
            coreValue: timingControls.processor ? timingControls.processor.attack : minValue
            onMoved: timingControls.processor.attack = time
        }
        TimeSlider {
            id: holdSlider
            objectName: "holdSlider"
            minValue: GateRange.MinHoldTime
            maxValue: GateRange.MaxHoldTime
            minValueText: "2ms"
            maxValueText: "2s"
            title: qsTr("Hold") + phrase.isTranslatable
            coreValue: timingControls.processor ? timingControls.processor.hold : minValue
            onMoved: timingControls.processor.hold = time
        }
        TimeSlider {
            id: releaseSlider
            objectName: "releaseSlider"
            minValue: GateRange.MinReleaseTime
            maxValue: GateRange.MaxReleaseTime
            minValueText: "5ms"
            maxValueText: "5s"
            title: qsTr("Release") + phrase.isTranslatable
            coreValue: timingControls.processor ? timingControls.processor.release : minValue
            onMoved: timingControls.processor.release = time
        }
    }

    // One time on its stretch of the shared axis; it follows the core value while not held.
    component TimeSlider: LogarithmicSlider {
        id: timeSlider

        property real coreValue

        signal moved(real time)

        x: timingControls.axisX(minValue)
        width: timingControls.axisX(maxValue) - x
        height: timingControls.sliderHeight
        grooveEndMarginLow: 0
        grooveEndMarginHigh: 0
        unit: Unit.Time

        onValueChanged: {
            if (pressed && timingControls.processor)
                moved(value);
        }

        Binding on value {
            value: timeSlider.coreValue
            when: !timeSlider.pressed
            restoreMode: Binding.RestoreNone
        }
    }
}
