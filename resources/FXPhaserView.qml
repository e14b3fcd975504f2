import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The parameters of the phaser: centre, rate, feedback, depth, mix and the number of stages.
FXParameterPage {
    id: page

    readonly property QtObject effect: effectObject ? effectObject.phaser : null
    readonly property real sliderHeight: metrics.controlSizeExtraLarge

    objectName: "fxPhaserView"
    pageColor: colors.delayView
    rotaryColumn: rotaries

    Column {
        anchors.left: parent.left
        anchors.right: rotaries.left
        anchors.top: parent.top
        anchors.margins: metrics.stripMargin
        spacing: metrics.stripMargin

        Slider {
            id: centreSlider
            objectName: "phaserCentreSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0.01
            sliderMaxValue: 1
            minValueText: "1%"
            maxValueText: "100%"
            title: qsTr("Centre") + phrase.isTranslatable

            FXParameterLink { control: centreSlider; target: page.effect; parameter: "offset" }
        }

        Slider {
            id: rateSlider
            objectName: "phaserRateSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0.05
            sliderMaxValue: 10
            minValueText: "0.05Hz"
            maxValueText: "10Hz"
            title: qsTr("Rate") + phrase.isTranslatable

            FXParameterLink { control: rateSlider; target: page.effect; parameter: "modulationRate" }
        }

        Slider {
            id: feedbackSlider
            objectName: "phaserFeedbackSlider"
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
            objectName: "phaserDepthSlider"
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
            id: mixSlider
            objectName: "phaserMixSlider"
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
        objectName: "phaserRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator1: Component {
            RotaryIndicator {
                objectName: "phaserCentreRotary"
                active: page.effect !== null
                color: colors.delayTime
                primaryHintText: qsTr("Centre") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.offset * 100 : 0
                primaryValuePrecision: 0
                primarySuffixText: "%"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.offset += valueChange / 100;
                }
            }
        }
        rotaryIndicator2: Component {
            RotaryIndicator {
                objectName: "phaserRateRotary"
                active: page.effect !== null
                color: colors.delayMod
                primaryHintText: qsTr("Mod. Rate") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.modulationRate : 0
                primaryValuePrecision: 2
                primarySuffixText: "Hz"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.modulationRate += valueChange / 50;
                }
            }
        }
        rotaryIndicator3: Component {
            RotaryIndicator {
                objectName: "phaserDepthRotary"
                active: page.effect !== null
                color: colors.delayShape
                pressTogglesPrimaryAndSecondary: true
                secondaryEnabled: true
                primaryHintText: qsTr("Mod. Depth") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.modulationDepth * 100 : 0
                primaryValuePrecision: 0
                primarySuffixText: "%"
                secondaryHintText: qsTr("Feedback") + phrase.isTranslatable
                secondaryValue: page.effect ? page.effect.feedback * 100 : 0
                secondaryValuePrecision: 0
                secondarySuffixText: "%"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.modulationDepth += valueChange / 100;
                }
                onSecondaryControlChanged: {
                    if (page.effect)
                        page.effect.feedback += valueChange / 100;
                }
            }
        }
        rotaryIndicator4: Component {
            RotaryIndicator {
                objectName: "phaserMixRotary"
                active: page.effect !== null
                color: colors.delayWetDry
                pressTogglesPrimaryAndSecondary: true
                secondaryEnabled: true
                primaryHintText: qsTr("Wet/Dry Mix") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.dryWetMix * 100 : 0
                primaryValuePrecision: 0
                primarySuffixText: "%"
                secondaryHintText: qsTr("Stages") + phrase.isTranslatable
                secondaryValue: page.effect ? page.effect.stages : 0
                secondaryValuePrecision: 0
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.dryWetMix += valueChange / 100;
                }
                onSecondaryControlChanged: {
                    if (page.effect)
                        page.effect.stages += valueChange;
                }
            }
        }
    }
}
