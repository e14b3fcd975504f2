import QtQuick 2.15
import QtQml 2.15
import Kestrune.Ranges 1.0

// The static curve of a dynamics processor, input level across and output level up, both
// from the compressor's lowest threshold to 0 dB: below the gate threshold the signal is
// lowered by the range; from there it passes unchanged up to the knee, which spans the knee
// width centred on the threshold, and above it rises with the slope 1 / ratio. The threshold
// points are given in pixels for the handles that drag them; the curve's own threshold
// handle, when shown, moves along the curve and reports the threshold under it while held.
Item {
    id: curve

    property real threshold: maxDb
    property real ratio: 1
    property real kneeInDb: 0
    // A gate below its threshold lowers the signal by the range (negative dB); the lowest
    // level leaves the gate out.
    property real gateThreshold: minDb
    property real range: 0
    property color color: colors.lightText
    property real lineWidth: 2
    property bool thresholdHandleVisible: false
    property color handleColor: colors.lightText
    property real handleSize: metrics.controlSizeSmall
    readonly property bool thresholdHandlePressed: handle.touched

    // The threshold under the handle while it is dragged, in dB.
    signal thresholdMoved(real threshold)

    readonly property real minDb: CompressorRange.MinThreshold
    readonly property real maxDb: 0

    readonly property real thresholdX: xForDb(threshold)
    readonly property real thresholdY: yForDb(outputFor(threshold))
    readonly property real gateThresholdX: xForDb(gateThreshold)
    readonly property real gateThresholdY: yForDb(outputFor(gateThreshold))

    function xForDb(db) {
        return (db - minDb) / (maxDb - minDb) * width;
    }
    function yForDb(db) {
        return height - (db - minDb) / (maxDb - minDb) * height;
    }
    function dbForX(x) {
        return minDb + Math.max(0, Math.min(1, x / width)) * (maxDb - minDb);
    }

    // The output level for an input level, in dB.
    function outputFor(input) {
        if (input < gateThreshold)
            return input + range;
        const slope = 1 / Math.max(1, ratio);
        const halfKnee = kneeInDb / 2;
        if (input <= threshold - halfKnee)
            return input;
        if (kneeInDb > 0 && input < threshold + halfKnee) {
            const into = input - threshold + halfKnee;
            return input + (slope - 1) * into * into / (2 * kneeInDb);
        }
        return threshold + (input - threshold) * slope;
    }

    onThresholdChanged: canvas.requestPaint()
    onRatioChanged: canvas.requestPaint()
    onKneeInDbChanged: canvas.requestPaint()
    onGateThresholdChanged: canvas.requestPaint()
    onRangeChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
    onWidthChanged: canvas.requestPaint()
    onHeightChanged: canvas.requestPaint()

    Image {
        objectName: "dynamicsCurveBackground"
        anchors.fill: parent
        source: "img/dynamics/compressor-background"
        fillMode: Image.Stretch
    }

    Canvas {
        id: canvas
        objectName: "dynamicsCurveCanvas"
        anchors.fill: parent

        onPaint: {
            const context = getContext("2d");
            context.reset();
            context.strokeStyle = curve.color;
            context.lineWidth = curve.lineWidth;
            context.beginPath();
            const steps = Math.max(2, Math.ceil(width));
            for (let i = 0; i <= steps; ++i) {
                const x = i / steps * width;
                const y = curve.yForDb(curve.outputFor(curve.dbForX(x)));
                if (i === 0)
                    context.moveTo(x, y);
                else
                    context.lineTo(x, y);
            }
            context.stroke();
        }
    }

    DraggablePoint {
        id: handle
        objectName: "dynamicsCurveThresholdHandle"
        visible: curve.thresholdHandleVisible
        enabled: visible
        width: curve.handleSize
        height: curve.handleSize
        color: curve.handleColor
        touchThreshold: metrics.marginLarge
        drag.axis: Drag.XAxis
        drag.threshold: 0
        drag.minimumX: -width / 2
        drag.maximumX: curve.width - width / 2
        y: curve.thresholdY - height / 2

        onXChanged: {
            if (touched)
                curve.thresholdMoved(curve.dbForX(x + width / 2));
        }
    }

    Binding {
        target: handle
        property: "x"
        value: curve.thresholdX - handle.width / 2
        when: !handle.touched
        restoreMode: Binding.RestoreNone
    }
}
