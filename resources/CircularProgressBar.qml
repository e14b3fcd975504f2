import QtQuick 2.15

// A 270-degree gauge open at the bottom: one round-capped arc from angleOffset, as long as
// the current value's share of the range.
Canvas {
    id: bar

    property color lineColor: colors.lightText
    property real lineWidth: 8
    property real minimumValue: 0
    property real maximumValue: 100
    property real currentValue: 0
    property real angleOffset: -1.25 * Math.PI
    readonly property real radius: width / 2 - lineWidth
    readonly property real angle: (currentValue - minimumValue) / (maximumValue - minimumValue)
                                  * 1.5 * Math.PI

    onMinimumValueChanged: requestPaint()
    onMaximumValueChanged: requestPaint()
    onCurrentValueChanged: requestPaint()
    onLineColorChanged: requestPaint()

    onPaint: {
        var context = getContext("2d");
        context.reset();
        context.beginPath();
        context.arc(width / 2, height / 2, radius, angleOffset, angleOffset + angle, false);
        context.lineWidth = lineWidth;
        context.lineCap = "round";
        context.strokeStyle = lineColor;
        context.stroke();
    }
}
