import QtQuick 2.15
import Quorvel.Components 2.0

// A vertical fader over a value range with an optional scale. The handle is as wide as
// the fader and half as high; its top runs from 0 (maxValue) to height - handle height
// (minValue).
Item {
    id: fader

    property real value
    property real minValue
    property real maxValue
    property bool highlight: false
    property bool showScale: false
    property bool showScaleValues: false
    property int scaleStep: 5
    readonly property bool pressed: dragArea.pressed

    readonly property real verticalMargins: width * 0.5
    readonly property real ratio: ratioNow()

    // Handlers of a size change may run before the bindings above follow it.
    function ratioNow() {
        return (height - width * 0.5) / (maxValue - minValue);
    }

    function moveTo(newValue) {
        if (newValue < minValue || newValue > maxValue) {
            console.error("Slider value must be withing range of min and max value",
                          newValue, minValue, maxValue);
            return;
        }
        value = newValue;
        var y = (maxValue - value) * ratioNow();
        if (y >= 0)
            handle.y = y;
    }

    // The handle follows from completion on; the values set while the fader is made may
    // come in any order.
    property bool completed: false

    Component.onCompleted: {
        completed = true;
        moveTo(value);
    }
    onHeightChanged: {
        if (completed)
            moveTo(value);
    }
    onVerticalMarginsChanged: {
        if (completed)
            moveTo(value);
    }
    onValueChanged: {
        if (completed && !dragArea.drag.active)
            moveTo(value);
    }

    Rectangle {
        id: track
        objectName: "faderTrack"
        width: fader.width * 0.05
        anchors.horizontalCenter: parent.horizontalCenter
        y: fader.verticalMargins / 2
        height: fader.height - fader.verticalMargins
        color: fader.highlight ? colors.black : "black"
    }

    Rectangle {
        id: fill
        objectName: "faderFill"
        readonly property real trackCentre: track.y + track.height / 2
        readonly property real handleCentre: handle.y + handle.height / 2
        x: track.x
        width: track.width
        y: Math.min(trackCentre, handleCentre)
        height: Math.abs(handleCentre - trackCentre)
        color: colors.mediumGrey
    }

    Column {
        id: scaleColumn
        objectName: "faderScale"
        visible: fader.showScale
        anchors.horizontalCenter: track.horizontalCenter
        y: track.y
        height: track.height
        readonly property int cellCount: Math.max(0, fader.maxValue - fader.minValue + 1)
        readonly property real cellHeight: cellCount > 0 ? height / cellCount : 0

        Repeater {
            model: fader.showScale ? scaleColumn.cellCount : 0

            Item {
                readonly property bool marked: index % fader.scaleStep === 0
                width: metrics.marginSmall
                height: scaleColumn.cellHeight

                Rectangle {
                    objectName: "faderScaleDot"
                    visible: parent.marked
                    width: metrics.marginSmall
                    height: width
                    radius: width / 2
                    anchors.centerIn: parent
                    color: "white"
                }

                CommonText {
                    objectName: "faderScaleValue"
                    visible: parent.marked && fader.showScaleValues
                    anchors.bottom: parent.verticalCenter
                    anchors.bottomMargin: metrics.marginSmall
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: metrics.fontSizeSmall
                    color: "white"
                    text: (fader.maxValue - index).toFixed(0)
                }
            }
        }
    }

    Item {
        id: handle
        objectName: "faderHandle"
        width: fader.width
        height: fader.verticalMargins
    }

    Image {
        objectName: "faderCap"
        anchors.centerIn: handle
        source: fader.highlight ? "img/FaderCapWhite.png" : "img/FaderCapGrey.png"
    }

    MouseArea {
        id: dragArea
        anchors.fill: parent
        drag.target: handle
        drag.axis: Drag.YAxis
        drag.minimumY: 0
        drag.maximumY: fader.height - fader.verticalMargins
    }

    Connections {
        target: handle
        function onYChanged() {
            if (dragArea.drag.active)
                fader.value = fader.maxValue - handle.y / fader.ratioNow();
        }
    }
}
