import QtQuick 2.15
import kestrune 1.0
import Kestrune.Ranges 1.0
import Kestrune.Components 1.0

// A horizontal level meter with the threshold of a compressor or gate marked on it: a line
// at the threshold's place on the meter's decibel scale and an arrow above it.
Item {
    id: compressorMeter

    // The level meter facade.
    property QtObject model: null
    // The threshold in dB.
    property real threshold: MeterRange.MinDbValue
    // "white-arrow", "meterbackground-arrow" or "lightgrey-arrow".
    property string arrowName: "white-arrow"
    property color markColor: colors.lightText
    property int meterHeight: metrics.meterThicknessSmall
    // Whether the mark is drawn (it is not below the meter's floor when asked).
    property bool showMark: true

    // The mark's place along the meter, clamped to the meter.
    readonly property real thresholdPosition: width * Math.max(0, Math.min(1,
            (threshold - MeterRange.MinDbValue) / (MeterRange.MaxDbValue - MeterRange.MinDbValue)))

    implicitHeight: arrow.height + meterHeight

    Image {
        id: arrow
        objectName: "compressorMeterArrow"
        visible: compressorMeter.showMark
        source: "qrc:/img/common/" + compressorMeter.arrowName
        width: 8
        height: 8
        x: compressorMeter.thresholdPosition - width / 2
        y: 0
    }

    Meter {
        id: meter
        objectName: "compressorMeterLevel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: compressorMeter.meterHeight
        orientation: MeterOrientation.Horizontal
        model: compressorMeter.model
        drawPeak: false
    }

    Rectangle {
        objectName: "compressorMeterMark"
        visible: compressorMeter.showMark
        x: compressorMeter.thresholdPosition - width / 2
        anchors.bottom: parent.bottom
        width: 2
        height: compressorMeter.meterHeight
        color: compressorMeter.markColor
    }
}
