import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0

// The parameters of the stereo thickener: its frequency band and mix.
FXParameterPage {
    id: page

    readonly property QtObject effect: effectObject ? effectObject.stereoThicken : null
    readonly property real sliderHeight: metrics.controlSizeExtraLarge

    objectName: "fxStereoThickenView"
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
                objectName: "thickenFrequencySlider"
                anchors.fill: parent
                backgroundColor: "transparent"
                target: page.effect
            }
        }

        Slider {
            id: mixSlider
            objectName: "thickenMixSlider"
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
        objectName: "thickenRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator4: Component {
            RotaryIndicator {
                objectName: "thickenMixRotary"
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
