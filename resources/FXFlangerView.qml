import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The parameters of the flanger: delay, feedback, modulation depth and rate, and mix.
FXParameterPage {
    id: page

    readonly property QtObject effect: effectObject ? effectObject.flanger : null
    readonly property real sliderHeight: metrics.controlSizeExtraLarge

    objectName: "fxFlangerView"
    pageColor: colors.delayView
    rotaryColumn: rotaries

    Column {
        anchors.left: parent.left
        anchors.right: rotaries.left
        anchors.top: parent.top
        anchors.margins: metrics.stripMargin
        spacing: metrics.stripMargin

        LogarithmicSlider {
            id: delaySlider
            objectName: "flangerDelaySlider"
            width: parent.width
            height: page.sliderHeight
            minValue: 0.0001
            maxValue: 0.020
            minValueText: "0.10ms"
            maxValueText: "20ms"
            title: qsTr("Delay") + phrase.isTranslatable

            FXParameterLink { control: delaySlider; target: page.effect; parameter: "delay" }
        }

        Slider {
            id: feedbackSlider
            objectName: "flangerFeedbackSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: -1
            sliderMaxValue: 1
            minValueText: "-100%"
            maxValueText: "100%"
            title: qsTr("Feedback") + phrase.isTranslatable

            FXParameterLink { control: feedbackSlider; target: page.effect; parameter: "feedback" }
        }

        Slider {
            id: depthSlider
            objectName: "flangerDepthSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 1
            minValueText: "0%"
            maxValueText: "100%"
            title: qsTr("Depth") + phrase.isTranslatable

            FXParameterLink { control: depthSlider; target: page.effect; parameter: "modulationDepth" }
        }

        Slider {
            id: rateSlider
            objectName: "flangerRateSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0.01
            sliderMaxValue: 7
            minValueText: "0.01Hz"
            maxValueText: "7Hz"
            title: qsTr("Frequency") + phrase.isTranslatable

            FXParameterLink { control: rateSlider; target: page.effect; parameter: "modulationRate" }
        }

        Slider {
            id: mixSlider
            objectName: "flangerMixSlider"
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
        objectName: "flangerRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator1: Component {
            RotaryIndicator {
                objectName: "flangerDelayRotary"
                active: page.effect !== null
                color: colors.delayTime
                primaryHintText: qsTr("Delay") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.delay * 1000 : 0
                primaryValuePrecision: 2
                primarySuffixText: "ms"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.delay *= 1 + 0.05 * valueChange;
                }
            }
        }
        rotaryIndicator2: Component {
            RotaryIndicator {
                objectName: "flangerFeedbackRotary"
                active: page.effect !== null
                color: colors.delayFeedback
                primaryHintText: qsTr("Feedback") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.feedback * 100 : 0
                primaryValuePrecision: 0
                primarySuffixText: "%"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.feedback += valueChange / 100;
                }
            }
        }
        rotaryIndicator3: Component {
            RotaryIndicator {
                objectName: "flangerModulationRotary"
                active: page.effect !== null
                color: colors.delayMod
                pressTogglesPrimaryAndSecondary: true
                secondaryEnabled: true
                primaryHintText: qsTr("Mod. Depth") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.modulationDepth * 100 : 0
                primaryValuePrecision: 0
                primarySuffixText: "%"
                secondaryHintText: qsTr("Mod. Rate") + phrase.isTranslatable
                secondaryValue: page.effect ? page.effect.modulationRate : 0
                secondaryValuePrecision: 2
                secondarySuffixText: "Hz"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.modulationDepth += valueChange / 100;
                }
                onSecondaryControlChanged: {
                    if (page.effect)
                        page.effect.modulationRate += valueChange / 50;
                }
            }
        }
        rotaryIndicator4: Component {
            RotaryIndicator {
                objectName: "flangerMixRotary"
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
