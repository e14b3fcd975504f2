import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Kestrune.Ranges 1.0

// One compressor on a dynamics page: its static curve with a threshold handle that slides
// along it, the input level with the threshold, the output level (the input lowered by the
// gain reduction and raised by the make-up gain) and the gain reduction, listen buttons, the
// ratio, the knee and the make-up gain. The sliders write only while held.
Item {
    id: bandView

    enum ListenButtons {
        NoListen,
        SingleListen,
        BandListen
    }

    // The processor shown.
    property QtObject processor: null
    // The three band processors, low first, for the band listen buttons.
    property var processors: []
    property int listenButtons: CompressorBandView.SingleListen
    property QtObject inputMeter: null
    property color color: colors.multiband2

    readonly property real threshold: processor ? processor.threshold : CompressorRange.MinThreshold
    readonly property bool thresholdPressed: curve.thresholdHandlePressed
    readonly property bool ratioPressed: ratioSlider.pressed
    readonly property bool gainPressed: gainSlider.pressed
    readonly property var bandColors: [colors.multiband1, colors.multiband2, colors.multiband3]

    function meterPosition(db, length) {
        return length * (1 - Math.max(0, Math.min(1, (db - MeterRange.MinDbValue)
                                                  / (MeterRange.MaxDbValue - MeterRange.MinDbValue))));
    }

    Row {
        anchors.fill: parent
        spacing: metrics.marginLarge

        Item {
            id: curveArea
            width: height
            // Room below for the curve's marks and the listen buttons.
            height: parent.height - listenRow.height - metrics.fontSizeExtraSmall - 2 * metrics.marginMedium

            DynamicsCurve {
                id: curve
                objectName: "compressorCurve"
                anchors.fill: parent
                threshold: bandView.threshold
                ratio: bandView.processor ? bandView.processor.ratio : 1
                kneeInDb: bandView.processor ? bandView.processor.kneeInDb : 0
                color: bandView.color
                handleColor: bandView.color
                thresholdHandleVisible: bandView.processor !== null
                onThresholdMoved: bandView.processor.threshold = threshold
            }

            // A mark every 15 dB from the lowest threshold up.
            Repeater {
                model: Math.floor((curve.maxDb - CompressorRange.MinThreshold) / 15) + 1

                Text {
                    readonly property real db: CompressorRange.MinThreshold + index * 15
                    objectName: "compressorCurveMark"
                    x: curve.xForDb(db) - width / 2
                    y: curveArea.height + 2
                    text: db.toFixed(0)
                    color: colors.darkText
                    font.pixelSize: metrics.fontSizeExtraSmall
                }
            }
        }

        Row {
            id: meters
            height: curveArea.height
            spacing: metrics.marginMedium

            Item {
                width: metrics.meterThicknessLarge
                height: parent.height

                Meter {
                    objectName: "compressorInputLevel"
                    anchors.fill: parent
                    model: bandView.inputMeter
                    drawPeak: false
                }
                Rectangle {
                    objectName: "compressorInputThreshold"
                    width: parent.width + 4
                    x: -2
                    height: 2
                    y: bandView.meterPosition(bandView.threshold, parent.height) - 1
                    color: bandView.color
                }
            }

            ReducedOutputMeter {
                objectName: "compressorOutputLevel"
                width: metrics.meterThicknessLarge
                height: parent.height
                model: bandView.inputMeter
                reductionModel: bandView.processor ? bandView.processor.meter : null
                makeUpGain: bandView.processor ? bandView.processor.gain : 0
                drawPeak: false
            }

            Item {
                width: metrics.meterThicknessLarge + grMarks.width + metrics.marginSmall
                height: parent.height

                GainReductionMeter {
                    objectName: "compressorGainReduction"
                    width: metrics.meterThicknessLarge
                    height: parent.height
                    orientation: MeterOrientation.InvertedVertical
                    model: bandView.processor ? bandView.processor.meter : null
                    drawPeak: false
                }
                Column {
                    id: grMarks
                    x: metrics.meterThicknessLarge + metrics.marginSmall
                    height: parent.height
                    spacing: (height - 4 * metrics.fontSizeExtraSmall) / 3

                    Repeater {
                        model: [qsTr("0dB GR") + phrase.isTranslatable, "-6", "-12", "-18"]

                        Text {
                            objectName: "gainReductionMark"
                            text: modelData
                            color: colors.darkText
                            font.pixelSize: metrics.fontSizeExtraSmall
                        }
                    }
                }
            }
        }

        LogarithmicSlider {
            id: ratioSlider
            objectName: "ratioSlider"
            width: metrics.controlSizeLarge
            height: curveArea.height
            orientation: Qt.Vertical
            minValue: 1
            maxValue: 50
            minValueText: "1:1"
            maxValueText: "50:1"
            title: qsTr("Ratio") + phrase.isTranslatable

            onValueChanged: {
                if (pressed && bandView.processor)
                    bandView.processor.ratio = value;
            }

            Binding on value {
                value: bandView.processor ? bandView.processor.ratio : 1
                when: !ratioSlider.pressed
                restoreMode: Binding.RestoreNone
            }

            Text {
                objectName: "ratioMark"
                readonly property real axisLength: ratioSlider.height - ratioSlider.grooveEndMarginLow
                                                   - ratioSlider.grooveEndMarginHigh
                x: ratioSlider.width / 2 + metrics.marginSmall
                y: ratioSlider.grooveEndMarginHigh + axisLength
                   - cartesianLogarithmicProjection.xForLogValue(7, axisLength, 50, 1) - height / 2
                text: "7:1"
                color: colors.darkText
                font.pixelSize: metrics.fontSizeExtraSmall
            }
        }

        KneeSelector {
            objectName: "kneeSelector"
            knee: bandView.processor ? bandView.processor.knee : DynamicsProcessor.SoftKnee
            onKneeSelected: {
                if (bandView.processor)
                    bandView.processor.knee = value;
            }
        }

        Slider {
            id: gainSlider
            objectName: "gainSlider"
            width: metrics.controlSizeLarge
            height: curveArea.height
            orientation: Qt.Vertical
            sliderMinValue: CompressorRange.MinMakeUpGain
            sliderMaxValue: CompressorRange.MaxMakeUpGain
            unit: Unit.Decibel
            minValueText: "0"
            maxValueText: "40"
            title: qsTr("Gain") + phrase.isTranslatable

            onValueChanged: {
                if (pressed && bandView.processor)
                    bandView.processor.gain = value;
            }

            Binding on value {
                value: bandView.processor ? bandView.processor.gain : 0
                when: !gainSlider.pressed
                restoreMode: Binding.RestoreNone
            }

            Text {
                objectName: "gainMark"
                x: gainSlider.width / 2 + metrics.marginSmall
                y: gainSlider.grooveEndMarginHigh + gainSlider.handleSize / 2 + gainSlider.handleTravel / 2 - height / 2
                text: "20"
                color: colors.darkText
                font.pixelSize: metrics.fontSizeExtraSmall
            }
        }
    }

    Row {
        id: listenRow
        anchors.bottom: parent.bottom
        height: metrics.controlSizeMedium
        spacing: metrics.marginSmall
        visible: bandView.listenButtons !== CompressorBandView.NoListen

        Repeater {
            model: bandView.listenButtons === CompressorBandView.BandListen ? 3 : 0

            TextButton {
                readonly property QtObject bandProcessor: index < bandView.processors.length ? bandView.processors[index]
                                                                                             : null
                objectName: "listenBand" + index
                width: metrics.controlSizeExtraLarge + metrics.controlSizeSmall
                height: listenRow.height
                text: [qsTr("Low"), qsTr("Mid"), qsTr("High")][index] + phrase.isTranslatable
                color: bandProcessor && bandProcessor.listen ? bandView.bandColors[index] : colors.pushButton
                onClicked: {
                    if (bandProcessor)
                        bandProcessor.listen = !bandProcessor.listen;
                }
            }
        }

        TextButton {
            objectName: "listenButton"
            visible: bandView.listenButtons === CompressorBandView.SingleListen
            width: metrics.controlSizeExtraLarge + metrics.controlSizeSmall
            height: listenRow.height
            text: qsTr("Listen") + phrase.isTranslatable
            color: bandView.processor && bandView.processor.listen ? bandView.color : colors.pushButton
            onClicked: {
                if (bandView.processor)
                    bandView.processor.listen = !bandView.processor.listen;
            }
        }
    }
}
