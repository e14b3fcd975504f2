import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The parameters of a chorus: modulation rate and depth, width and mix.
FXParameterPage {
    id: page

    readonly property QtObject effect: effectObject ? effectObject.chorus : null
    readonly property real sliderHeight: metrics.controlSizeExtraLarge

    objectName: "fxChorusView"
    pageColor: colors.delayView
    rotaryColumn: rotaries

    Column {
        anchors.left: parent.left
        anchors.right: rotaries.left
        anchors.top: parent.top
        anchors.margins: metrics.stripMargin
        spacing: metrics.stripMargin

        Slider {
            id: rateSlider
            objectName: "chorusRateSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0.1
            sliderMaxValue: 5
            minValueText: "0.1Hz"
            maxValueText: "5Hz"
            title: qsTr("Modulation Rate") + phrase.isTranslatable

            FXParameterLink { control: rateSlider; target: page.effect; parameter: "leftModulationRate" }
        }

        Slider {
            id: depthSlider
            objectName: "chorusDepthSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 1
            minValueText: "0%"
            maxValueText: "100%"
            title: qsTr("Modulation Depth") + phrase.isTranslatable

            FXParameterLink { control: depthSlider; target: page.effect; parameter: "leftModulationDepth" }
        }

        Slider {
            id: widthSlider
            objectName: "chorusWidthSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: -1
            sliderMaxValue: 1
            minValueText: qsTr("Mono") + phrase.isTranslatable
            maxValueText: qsTr("Wide") + phrase.isTranslatable
            title: qsTr("Chorus Width") + phrase.isTranslatable

            CommonText {
                objectName: "chorusWidthCentre"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                color: colors.darkText
                text: qsTr("Stereo") + phrase.isTranslatable
            }

            FXParameterLink { control: widthSlider; target: page.effect; parameter: "width" }
        }

        Slider {
            id: mixSlider
            objectName: "chorusMixSlider"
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
        objectName: "chorusRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator1: Component {
            RotaryIndicator {
                objectName: "chorusRateRotary"
                active: page.effect !== null
                color: colors.delayMod
                primaryHintText: qsTr("Mod. Rate") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.leftModulationRate : 0
                primaryValuePrecision: 1
                primarySuffixText: "Hz"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.leftModulationRate += valueChange / 10;
                }
            }
        }
        rotaryIndicator2: Component {
            RotaryIndicator {
                objectName: "chorusDepthRotary"
                active: page.effect !== null
                color: colors.delayShape
                primaryHintText: qsTr("Mod. Depth") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.leftModulationDepth * 100 : 0
                primaryValuePrecision: 0
                primarySuffixText: "%"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.leftModulationDepth += valueChange / 100;
                }
            }
        }
        rotaryIndicator3: Component {
            RotaryIndicator {
                objectName: "chorusWidthRotary"
                active: page.effect !== null
                color: colors.chorusWidth
                primaryHintText: qsTr("Width") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.width * 100 : 0
                primaryValuePrecision: 0
                primarySuffixText: "%"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.width += valueChange / 100;
                }
            }
        }
        rotaryIndicator4: Component {
            RotaryIndicator {
                objectName: "chorusMixRotary"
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
