import QtQuick 2.15
import Kestrune.Ranges 1.0

// The pass band of a block as one range slider: the high-pass frequency on the low handle,
// the low-pass frequency on the high handle, both over the editable frequency range.
Item {
    id: control

    property alias lowValue: slider.lowValue
    property alias highValue: slider.highValue
    property alias lowGrooveColor: slider.lowGrooveColor
    property alias midGrooveColor: slider.midGrooveColor
    property alias highGrooveColor: slider.highGrooveColor
    property alias lowRectHeight: slider.lowRectHeight
    property alias midRectHeight: slider.midRectHeight
    property alias highRectHeight: slider.highRectHeight
    property alias lowControlHighlight: slider.lowControlHighlight
    property alias highControlHighlight: slider.highControlHighlight
    readonly property alias lowControlPressed: slider.lowControlPressed
    readonly property alias highControlPressed: slider.highControlPressed
    readonly property alias centerDragPressed: slider.centerDragPressed

    signal lowControlClicked()
    signal centreControlClicked()
    signal highControlClicked()

    implicitWidth: 400
    implicitHeight: metrics.controlSizeLarge

    DualHandleLogarithmicSlider {
        id: slider
        objectName: "passBandSlider"
        anchors.fill: parent
        minimumValue: EqRange.MinFrequency
        maximumValue: EqRange.MaxFrequency
        onLowControlClicked: control.lowControlClicked()
        onCentreControlClicked: control.centreControlClicked()
        onHighControlClicked: control.highControlClicked()
    }
}
