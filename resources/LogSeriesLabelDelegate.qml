import QtQuick 2.15
import "ValueFormatter.js" as ValueFormatter

// A time mark of a logarithmic time axis, centred at its time: the delegate of a list of
// times (model role timeInSeconds).
Text {
    id: label

    required property real timeInSeconds
    property real minValue
    property real maxValue

    x: cartesianLogarithmicProjection.xForLogValue(timeInSeconds, parent ? parent.width : 0,
                                                   maxValue, minValue) - width / 2
    font.pixelSize: metrics.fontSizeSmall
    color: colors.controlBg
    textFormat: Text.StyledText
    text: ValueFormatter.formatMilliseconds(timeInSeconds)
}
