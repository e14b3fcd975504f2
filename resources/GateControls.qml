import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Kestrune.Ranges 1.0

// The centre of the keyed page for a gate or a ducker: the key filter over the analyser, the
// threshold beside the input level, and the attack, hold and release times. While a time is
// held the envelope shows; while the threshold is held the gate's curve shows.
Item {
    id: gateControls

    // The keyed dynamics facade: its processor and its key filter.
    property QtObject keyedDynamics: null
    property QtObject inputMeter: null
    property QtObject leftAnalyser: null
    property QtObject rightAnalyser: null
    property color color: colors.dyn2Block

    readonly property QtObject processor: keyedDynamics ? keyedDynamics.processor : null
    readonly property QtObject passBand: keyedDynamics ? keyedDynamics.passBand : null
    readonly property bool thresholdPressed: thresholdSlider.pressed
    readonly property bool timingPressed: timing.anyPressed
    readonly property bool filterPressed: filterSlider.anyPressed

    Item {
        id: filterArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: parent.height * 0.3

        // The analyser turned so that its frequencies run along the filter slider.
        Spectrogram {
            objectName: "gateSpectrogram"
            anchors.centerIn: parent
            width: parent.height
            height: parent.width
            rotation: 90
            leftSpectrogram: gateControls.leftAnalyser
            rightSpectrogram: gateControls.rightAnalyser
            minEnabledFrequency: filterSlider.lowValue
            maxEnabledFrequency: filterSlider.highValue
        }

        DualHandleLogarithmicSlider {
            id: filterSlider
            objectName: "gateFilterSlider"
            anchors.fill: parent
            minimumValue: 20
            maximumValue: 20000
            backgroundColor: "transparent"
            midGrooveColor: gateControls.color

            // The high pass rounds down and the low pass up, to whole hertz.
            onLowValueChanged: {
                if (anyPressed && gateControls.passBand)
                    gateControls.passBand.highPassFrequency = Math.floor(lowValue);
            }
            onHighValueChanged: {
                if (anyPressed && gateControls.passBand)
                    gateControls.passBand.lowPassFrequency = Math.ceil(highValue);
            }

            Binding on lowValue {
                value: gateControls.passBand ? gateControls.passBand.highPassFrequency : 20
                when: !filterSlider.anyPressed
                restoreMode: Binding.RestoreNone
            }
            Binding on highValue {
                value: gateControls.passBand ? gateControls.passBand.lowPassFrequency : 20000
                when: !filterSlider.anyPressed
                restoreMode: Binding.RestoreNone
            }
        }
    }

    Item {
        id: thresholdArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: filterArea.bottom
        anchors.topMargin: metrics.marginMedium
        height: parent.height * 0.25

        Slider {
            id: thresholdSlider
            objectName: "gateThresholdSlider"
            anchors.fill: parent
            sliderMinValue: CompressorRange.MinThreshold
            sliderMaxValue: CompressorRange.MaxThreshold
            unit: Unit.Decibel
            title: qsTr("Threshold") + phrase.isTranslatable

            onValueChanged: {
                if (pressed && gateControls.processor)
                    gateControls.processor.threshold = value;
            }

            Binding on value {
                value: gateControls.processor ? gateControls.processor.threshold : CompressorRange.MinThreshold
                when: !thresholdSlider.pressed
                restoreMode: Binding.RestoreNone
            }

            Meter {
                objectName: "gateInputMeter"
                x: thresholdSlider.grooveEndMarginLow
                width: thresholdSlider.grooveLength
                y: thresholdSlider.height / 2 + metrics.sliderSizeSmall
                height: metrics.meterThicknessSmall
                orientation: MeterOrientation.Horizontal
                model: gateControls.inputMeter
                drawPeak: false
            }

            // A mark every 10 dB along the handle's travel.
            Repeater {
                model: Math.floor((CompressorRange.MaxThreshold - CompressorRange.MinThreshold) / 10) + 1

                Text {
                    readonly property real db: CompressorRange.MinThreshold + index * 10
                    objectName: "gateThresholdMark"
                    x: thresholdSlider.grooveEndMarginLow + thresholdSlider.handleSize / 2
                       + (db - CompressorRange.MinThreshold) / (CompressorRange.MaxThreshold - CompressorRange.MinThreshold)
                         * thresholdSlider.handleTravel - width / 2
                    y: thresholdSlider.height / 2 + metrics.sliderSizeSmall + metrics.meterThicknessSmall + 2
                    text: db.toFixed(0)
                    color: colors.darkText
                    font.pixelSize: metrics.fontSizeExtraSmall
                }
            }
        }
    }

    Item {
        id: timingArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: thresholdArea.bottom
        anchors.topMargin: metrics.marginMedium
        anchors.bottom: parent.bottom

        DynamicsTimingControls {
            id: timing
            objectName: "gateTimingControls"
            anchors.fill: parent
            processor: gateControls.processor
        }
    }

    // Over the filter while a time or the threshold is held.
    TimingGraph {
        objectName: "gateTimingGraph"
        anchors.fill: filterArea
        visible: gateControls.timingPressed
        attack: gateControls.processor ? gateControls.processor.attack : 0
        hold: gateControls.processor ? gateControls.processor.hold : 0
        release: gateControls.processor ? gateControls.processor.release : 0
        color: gateControls.color
    }

    DynamicsCurve {
        objectName: "gateCurve"
        anchors.fill: filterArea
        visible: gateControls.thresholdPressed
        threshold: maxDb
        ratio: 1
        gateThreshold: gateControls.processor ? gateControls.processor.threshold : minDb
        range: gateControls.processor ? gateControls.processor.range : 0
        color: gateControls.color
    }
}
