import QtQuick 2.15

// The envelope of a gate: an attack ramp, a hold bar and a release ramp whose widths share
// the graph in proportion to the three times (each at least a few pixels, so none vanishes),
// with the times in milliseconds below.
Item {
    id: timingGraph

    // Times in seconds.
    property real attack: 0
    property real hold: 0
    property real release: 0
    property color color: colors.lightText

    readonly property real minimumWidth: 3
    readonly property real textHeight: metrics.fontSizeSmall + metrics.marginSmall
    readonly property real graphHeight: height - textHeight
    readonly property real total: Math.max(attack, 0) + Math.max(hold, 0) + Math.max(release, 0)
    // Each part gets its share of what the minimum widths leave over.
    readonly property real shareWidth: Math.max(0, width - 3 * minimumWidth)
    readonly property real attackWidth: minimumWidth + (total > 0 ? shareWidth * Math.max(attack, 0) / total : 0)
    readonly property real holdWidth: minimumWidth + (total > 0 ? shareWidth * Math.max(hold, 0) / total : 0)
    readonly property real releaseWidth: minimumWidth + (total > 0 ? shareWidth * Math.max(release, 0) / total : 0)

    function milliseconds(seconds) {
        const ms = seconds * 1000;
        return (ms < 10 ? ms.toFixed(1) : ms.toFixed(0)) + "ms";
    }

    onAttackWidthChanged: graph.requestPaint()
    onHoldWidthChanged: graph.requestPaint()
    onReleaseWidthChanged: graph.requestPaint()
    onColorChanged: graph.requestPaint()
    onGraphHeightChanged: graph.requestPaint()

    Canvas {
        id: graph
        objectName: "timingGraphCanvas"
        width: parent.width
        height: timingGraph.graphHeight

        onPaint: {
            const context = getContext("2d");
            context.reset();
            context.strokeStyle = timingGraph.color;
            context.lineWidth = 2;
            const top = 1;
            const bottom = height - 1;
            const holdStart = timingGraph.attackWidth;
            const releaseStart = holdStart + timingGraph.holdWidth;
            context.beginPath();
            context.moveTo(0, bottom);
            context.lineTo(holdStart, top);
            context.lineTo(releaseStart, top);
            context.lineTo(releaseStart + timingGraph.releaseWidth, bottom);
            context.stroke();
        }
    }

    Row {
        anchors.bottom: parent.bottom

        Text {
            objectName: "timingGraphAttack"
            width: timingGraph.attackWidth
            horizontalAlignment: Text.AlignHCenter
            text: timingGraph.milliseconds(timingGraph.attack)
            color: timingGraph.color
            font.pixelSize: metrics.fontSizeSmall
        }
        Text {
            objectName: "timingGraphHold"
            width: timingGraph.holdWidth
            horizontalAlignment: Text.AlignHCenter
            text: timingGraph.milliseconds(timingGraph.hold)
            color: timingGraph.color
            font.pixelSize: metrics.fontSizeSmall
        }
        Text {
            objectName: "timingGraphRelease"
            width: timingGraph.releaseWidth
            horizontalAlignment: Text.AlignHCenter
            text: timingGraph.milliseconds(timingGraph.release)
            color: timingGraph.color
            font.pixelSize: metrics.fontSizeSmall
        }
    }
}
