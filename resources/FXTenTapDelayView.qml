import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0

// The parameters of the ten-tap delay: frequency band, delay, number of echoes, ramp, ping
// pong and mix. The delay follows the global tempo while the slot has joined it.
FXParameterPage {
    id: page

    // The ten-tap parameters are reached only as the slot's current effect.
    readonly property QtObject effect: effectObject && effectObject.type === Effect.TenTapDelay
                                       ? effectObject.currentEffect : null
    readonly property bool joinedGlobalTempo: effect !== null && effect.globalTapTempoEnabled
    readonly property real sliderHeight: metrics.controlSizeExtraLarge
    // Rotary steps of the echoes rotary not yet turned into an echo: ten steps make one.
    property int echoSteps: 0
    readonly property int stepsPerEcho: 10

    function stepEchoes(valueChange) {
        if (!effect)
            return;
        // Counted in whole steps, so that ten tenths make exactly one echo.
        echoSteps += valueChange;
        if (Math.abs(echoSteps) >= stepsPerEcho) {
            effect.echoes += echoSteps > 0 ? 1 : -1;
            echoSteps = 0;
        }
    }

    objectName: "fxTenTapDelayView"
    pageColor: colors.delayView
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
                objectName: "tenTapFrequencySlider"
                anchors.fill: parent
                backgroundColor: "transparent"
                target: page.effect
            }
        }

        LogarithmicSlider {
            id: delaySlider
            objectName: "tenTapDelaySlider"
            width: parent.width
            height: page.sliderHeight
            minValue: 0.001
            maxValue: 1
            minValueText: "1ms"
            maxValueText: "1s"
            title: qsTr("Delay") + phrase.isTranslatable

            FXParameterLink { control: delaySlider; target: page.effect; parameter: "delay" }
        }

        Slider {
            id: echoesSlider
            objectName: "tenTapEchoesSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 1
            sliderMaxValue: 10
            minValueText: "1"
            maxValueText: "10"
            valuePrecision: 0
            title: qsTr("Echoes") + phrase.isTranslatable

            FXParameterLink { control: echoesSlider; target: page.effect; parameter: "echoes"; whole: true }
        }

        Slider {
            id: rampSlider
            objectName: "tenTapRampSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: -20
            sliderMaxValue: 20
            minValueText: "-20dB"
            maxValueText: "20dB"
            title: qsTr("Ramp") + phrase.isTranslatable

            FXParameterLink { control: rampSlider; target: page.effect; parameter: "ramp" }
        }

        Slider {
            id: spreadSlider
            objectName: "tenTapSpreadSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 1
            minValueText: qsTr("Mono") + phrase.isTranslatable
            maxValueText: qsTr("Stereo") + phrase.isTranslatable
            title: qsTr("Ping Pong") + phrase.isTranslatable

            FXParameterLink { control: spreadSlider; target: page.effect; parameter: "spread" }
        }

        Slider {
            id: mixSlider
            objectName: "tenTapMixSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 1
            minValueText: qsTr("Dry") + phrase.isTranslatable
            maxValueText: qsTr("Wet") + phrase.isTranslatable
            title: qsTr("Dry/Wet Mix") + phrase.isTranslatable

            FXParameterLink { control: mixSlider; target: page.effect; parameter: "dryWetMix" }
        }
    }

    RotaryControlColumn {
        id: rotaries
        objectName: "tenTapRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator1: Component {
            RotaryIndicator {
                objectName: "tenTapDelayRotary"
                active: page.effect !== null
                color: colors.delayTime
                primaryHintText: (page.joinedGlobalTempo ? qsTr("Global tap") : qsTr("Delay")) + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.delay * 1000 : 0
                primaryValuePrecision: 0
                primarySuffixText: "ms"
                onPrimaryControlChanged: {
                    if (!page.effect)
                        return;
                    if (page.effect.delay === 0)
                        page.effect.delay = valueChange / 100;
                    else
                        page.effect.delay *= 1 + 0.05 * valueChange;
                }
            }
        }
        rotaryIndicator2: Component {
            RotaryIndicator {
                objectName: "tenTapEchoesRotary"
                active: page.effect !== null
                color: colors.delayFeedback
                primaryHintText: qsTr("Echoes") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.echoes : 0
                primaryValuePrecision: 0
                onPrimaryControlChanged: page.stepEchoes(valueChange)
            }
        }
        rotaryIndicator3: Component {
            RotaryIndicator {
                objectName: "tenTapRampRotary"
                active: page.effect !== null
                color: colors.delayMod
                pressTogglesPrimaryAndSecondary: true
                secondaryEnabled: true
                primaryHintText: qsTr("Ramp") + phrase.isTranslatable
                primaryUnit: Unit.Decibel
                primaryValue: page.effect ? page.effect.ramp : 0
                secondaryHintText: qsTr("Ping Pong") + phrase.isTranslatable
                secondaryValue: page.effect ? page.effect.spread * 100 : 0
                secondaryValuePrecision: 0
                secondarySuffixText: "%"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.ramp += valueChange / 2;
                }
                onSecondaryControlChanged: {
                    if (page.effect)
                        page.effect.spread += valueChange / 100;
                }
            }
        }
        rotaryIndicator4: Component {
            RotaryIndicator {
                objectName: "tenTapMixRotary"
                active: page.effect !== null
                color: colors.delayWetDry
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
