import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0

// The parameters of a reverb: its frequency band over the input spectrum, the reverb
// diagram (drag to set the reverb time), pre-delay, damping and mix.
FXParameterPage {
    id: page

    readonly property QtObject effect: effectObject ? effectObject.reverb : null
    readonly property real sliderHeight: metrics.controlSizeExtraLarge

    objectName: "fxReverbView"
    pageColor: colors.reverbView
    rotaryColumn: rotaries

    Column {
        anchors.left: parent.left
        anchors.right: rotaries.left
        anchors.top: parent.top
        anchors.margins: metrics.stripMargin
        spacing: metrics.stripMargin

        Item {
            width: parent.width
            height: page.sliderHeight * 1.5

            Spectrogram {
                anchors.fill: parent
                leftSpectrogram: uiModel.spectrumAnalyzerLeft
                rightSpectrogram: uiModel.spectrumAnalyzerRight
                minEnabledFrequency: frequencies.lowValue
                maxEnabledFrequency: frequencies.highValue
            }

            FXFrequencySlider {
                id: frequencies
                objectName: "reverbFrequencySlider"
                anchors.fill: parent
                backgroundColor: "transparent"
                target: page.effect
            }
        }

        Item {
            width: parent.width
            height: page.sliderHeight * 2

            ReverbDiagram {
                id: diagram
                objectName: "reverbDiagram"
                anchors.fill: parent
                anchors.bottomMargin: timeAxis.height
                preDelay: page.effect ? page.effect.preDelay * 1000 : 0
                earlyReflections: page.effect ? -150 - page.effect.earlyReflections : -150
                wetDryMix: page.effect ? page.effect.dryWetMix : 0
                reverbTimeColor: colors.reverbTime
                preDelayTimeColor: colors.reverbDelay
                handle: diagramHandle

                onReverbTimeChanged: {
                    if (draggingActive && page.effect)
                        page.effect.decay = reverbTime / 1000;
                }
            }

            Binding {
                target: diagram
                property: "reverbTime"
                value: page.effect ? page.effect.decay * 1000 : 0
                when: !diagram.draggingActive
                restoreMode: Binding.RestoreNone
            }

            Rectangle {
                id: diagramHandle
                objectName: "reverbDiagramHandle"
                width: metrics.controlSizeSmall
                height: width
                radius: width / 2
                color: colors.reverbTime
            }

            Row {
                id: timeAxis
                objectName: "reverbTimeAxis"
                anchors.bottom: parent.bottom
                width: parent.width

                Repeater {
                    model: 5

                    CommonText {
                        width: timeAxis.width / 5
                        color: colors.darkText
                        text: index + " s"
                    }
                }
            }
        }

        Slider {
            id: preDelaySlider
            objectName: "reverbPreDelaySlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 0.5
            minValueText: qsTr("0 ms") + phrase.isTranslatable
            maxValueText: qsTr("0.5 s") + phrase.isTranslatable
            title: qsTr("Pre-Delay") + phrase.isTranslatable

            FXParameterLink { control: preDelaySlider; target: page.effect; parameter: "preDelay" }
        }

        LogarithmicSlider {
            id: dampingSlider
            objectName: "reverbDampingSlider"
            width: parent.width
            height: page.sliderHeight
            minValue: 100
            maxValue: 20000
            unit: Unit.Frequency
            minValueText: qsTr("100 Hz") + phrase.isTranslatable
            maxValueText: qsTr("20 kHz") + phrase.isTranslatable
            title: qsTr("Damping") + phrase.isTranslatable

            FXParameterLink { control: dampingSlider; target: page.effect; parameter: "damping" }
        }

        Slider {
            id: mixSlider
            objectName: "reverbMixSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 1
            minValueText: qsTr("0 %") + phrase.isTranslatable
            maxValueText: qsTr("100 %") + phrase.isTranslatable
            title: qsTr("Wet/Dry Mix") + phrase.isTranslatable

            FXParameterLink { control: mixSlider; target: page.effect; parameter: "dryWetMix" }
        }
    }

    RotaryControlColumn {
        id: rotaries
        objectName: "reverbRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator1: Component {
            RotaryIndicator {
                objectName: "reverbTimeRotary"
                active: page.effect !== null
                color: colors.reverbTime
                primaryHintText: qsTr("Reverb Time") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.decay : 0
                primaryValuePrecision: 2
                primarySuffixText: "s"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.decay += valueChange / 100;
                }
            }
        }
        rotaryIndicator2: Component {
            RotaryIndicator {
                objectName: "reverbReflectionsRotary"
                active: page.effect !== null
                color: colors.reverbReflect
                primaryHintText: qsTr("Early Reflections") + phrase.isTranslatable
                primaryUnit: Unit.Decibel
                primaryDbInfLimit: -150
                primaryValue: page.effect ? page.effect.earlyReflections : -150
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.earlyReflections += Math.abs(valueChange) < 1 ? valueChange / 10 : valueChange;
                }
            }
        }
        rotaryIndicator3: Component {
            RotaryIndicator {
                objectName: "reverbDelayRotary"
                active: page.effect !== null
                color: colors.reverbDelay
                pressTogglesPrimaryAndSecondary: true
                secondaryEnabled: true
                primaryHintText: qsTr("Pre-Delay") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.preDelay * 1000 : 0
                primaryValuePrecision: 0
                primarySuffixText: "ms"
                secondaryHintText: qsTr("Damping") + phrase.isTranslatable
                secondaryUnit: Unit.Frequency
                secondaryValue: page.effect ? page.effect.damping : 0
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.preDelay += valueChange / 100;
                }
                onSecondaryControlChanged: {
                    if (page.effect)
                        page.effect.damping *= 1 + 0.05 * valueChange;
                }
            }
        }
        rotaryIndicator4: Component {
            RotaryIndicator {
                objectName: "reverbMixRotary"
                active: page.effect !== null
                color: colors.reverbWetDry
                primaryHintText: qsTr("Wet/Dry Mix") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.dryWetMix * 100 : 0
                primaryValuePrecision: 0
                primarySuffixText: "%"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.dryWetMix += valueChange / 100;
                }
            }
        }
    }
}
