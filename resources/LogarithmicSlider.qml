import QtQuick 2.15
import kestrune 1.0

// A slider over minValue..maxValue on a logarithmic scale, such as a frequency: an inner
// slider of 0 to 1000 steps along the projection of the scene's log axes.
Item {
    id: logSlider

    property real value
    property real valueLabel: value
    property real minValue
    property real maxValue
    readonly property bool pressed: slider.pressed

    property alias orientation: slider.orientation
    property alias grooveBackgroundColor: slider.grooveBackgroundColor
    property alias backgroundColor: slider.backgroundColor
    property alias grooveFillColor: slider.grooveFillColor
    property alias labelPosition: slider.labelPosition
    property alias unit: slider.unit
    property alias minValueText: slider.minValueText
    property alias maxValueText: slider.maxValueText
    property alias title: slider.title
    property alias grooveEndMarginLow: slider.grooveEndMarginLow
    property alias grooveEndMarginHigh: slider.grooveEndMarginHigh
    property alias grooveCenterOffset: slider.grooveCenterOffset
    property alias highlight: slider.highlight
    property alias handleComponent: slider.handleComponent
    property alias handleSize: slider.handleSize
    property alias valueTextSize: slider.valueTextSize
    property alias unitTextSize: slider.unitTextSize

    readonly property int steps: 1000
    // The projection needs a length; without a width yet the steps stand in for it, which
    // gives the same fraction.
    readonly property real axisLength: width > 0 ? width : steps

    function refresh() {
        if (slider.pressed)
            return;
        slider.value = cartesianLogarithmicProjection.xForLogValue(value, axisLength, maxValue, minValue)
                       / axisLength * steps;
    }

    onValueChanged: refresh()
    onMinValueChanged: refresh()
    onMaxValueChanged: refresh()
    onAxisLengthChanged: refresh()
    Component.onCompleted: refresh()

    Slider {
        id: slider
        objectName: "logarithmicSliderInner"
        anchors.fill: parent
        sliderMinValue: 0
        sliderMaxValue: logSlider.steps
        valueLabel: logSlider.valueLabel

        onValueChanged: {
            if (pressed)
                logSlider.value = cartesianLogarithmicProjection.logValueForX(
                            logSlider.axisLength / logSlider.steps * value, logSlider.axisLength,
                            logSlider.maxValue, logSlider.minValue);
        }
    }
}
