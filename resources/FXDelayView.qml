import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0

// The parameters of a delay: frequency band, the unit the delay is shown in, tap key, delay,
// feedback, the studio delay's modulation and mix. The delay follows the global tempo while
// the slot has joined it.
FXParameterPage {
    id: page

    readonly property QtObject effect: effectObject ? effectObject.delay : null
    readonly property bool studioDelay: effectObject !== null && effectObject.type === Effect.Delay_StudioDelay
    readonly property bool joinedGlobalTempo: effect !== null && effect.globalTapTempoEnabled
    readonly property real sliderHeight: metrics.controlSizeExtraLarge
    readonly property real speedOfSound: 340.3
    readonly property real metresPerFoot: 0.3048
    // The units in the order offered.
    readonly property var units: [
        {"text": qsTr("ms") + phrase.isTranslatable, "unit": DelayFx.Unit_Ms},
        {"text": qsTr("BPM") + phrase.isTranslatable, "unit": DelayFx.Unit_BPM},
        {"text": qsTr("Samples") + phrase.isTranslatable, "unit": DelayFx.Unit_Samples},
        {"text": qsTr("Metres") + phrase.isTranslatable, "unit": DelayFx.Unit_Metres},
        {"text": qsTr("Feet") + phrase.isTranslatable, "unit": DelayFx.Unit_Feet}
    ]
    readonly property string delayText: effect ? textOf(effect.delay) : ""

    // A delay in seconds in the slot's unit; empty while the slot holds no effect.
    function textOf(delay) {
        if (!hasEffect || !effect)
            return "";
        switch (effect.unit) {
        case DelayFx.Unit_BPM:
            return (60 / delay).toFixed(0) + "BPM";
        case DelayFx.Unit_Samples:
            return (delay * uiModel.session.preferences.sampleRate).toFixed(0);
        case DelayFx.Unit_Metres:
            return (delay * speedOfSound).toFixed(1) + "m";
        case DelayFx.Unit_Feet:
            return (delay * speedOfSound / metresPerFoot).toFixed(1) + "'";
        default:
            return delay < 1 ? (delay * 1000).toFixed(0) + "ms" : delay.toFixed(2) + "s";
        }
    }

    objectName: "fxDelayView"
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
                objectName: "delayFrequencySlider"
                anchors.fill: parent
                backgroundColor: "transparent"
                target: page.effect
            }
        }

        Row {
            objectName: "delayUnits"
            spacing: metrics.marginSmall
            height: page.sliderHeight

            CommonText {
                objectName: "delayUnitsTitle"
                width: metrics.stripWidth
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                color: colors.darkText
                text: qsTr("Units") + phrase.isTranslatable
            }

            Repeater {
                model: page.units

                TextButton {
                    objectName: "delayUnit" + index
                    width: metrics.stripWidth
                    height: parent.height
                    text: modelData.text
                    color: page.effect && page.effect.unit === modelData.unit ? colors.delayView : colors.pushButton
                    onClicked: {
                        if (page.effect)
                            page.effect.unit = modelData.unit;
                    }
                }
            }

            TapTempoButton {
                objectName: "delayTapTempo"
                width: metrics.stripWidth
                height: parent.height
                effect: page.effect
            }

            CommonText {
                objectName: "delayValueText"
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: metrics.fontSizeExtraLarge
                text: page.delayText
            }
        }

        LogarithmicSlider {
            id: delaySlider
            objectName: "delaySlider"
            width: parent.width
            height: page.sliderHeight
            minValue: 0.01
            maxValue: 5
            minValueText: page.textOf(minValue)
            maxValueText: page.textOf(maxValue)
            title: qsTr("Delay") + phrase.isTranslatable

            FXParameterLink { control: delaySlider; target: page.effect; parameter: "delay" }
        }

        Slider {
            id: feedbackSlider
            objectName: "delayFeedbackSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 1
            minValueText: "0%"
            maxValueText: "100%"
            title: qsTr("Feedback") + phrase.isTranslatable

            FXParameterLink { control: feedbackSlider; target: page.effect; parameter: "feedback" }
        }

        Slider {
            id: rateSlider
            objectName: "delayRateSlider"
            visible: page.studioDelay
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 5
            minValueText: "0Hz"
            maxValueText: "5Hz"
            title: qsTr("Frequency") + phrase.isTranslatable

            FXParameterLink { control: rateSlider; target: page.effect; parameter: "modulationRate" }
        }

        Slider {
            id: depthSlider
            objectName: "delayDepthSlider"
            visible: page.studioDelay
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
            objectName: "delayMixSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 1
            minValueText: "0%"
            maxValueText: "100%"
            title: qsTr("Wet/Dry Mix") + phrase.isTranslatable

            FXParameterLink { control: mixSlider; target: page.effect; parameter: "dryWetMix" }
        }
    }

    RotaryControlColumn {
        id: rotaries
        objectName: "delayRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator1: Component {
            RotaryIndicator {
                objectName: "delayTimeRotary"
                active: page.effect !== null
                color: colors.delayTime
                primaryHintText: (page.joinedGlobalTempo ? qsTr("Global tap") : qsTr("Delay")) + phrase.isTranslatable
                primarySuffixText: page.delayText
                primaryShowZeroValue: false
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
                objectName: "delayFeedbackRotary"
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
                objectName: "delayModulationRotary"
                active: page.effect !== null && page.studioDelay
                color: colors.delayMod
                pressTogglesPrimaryAndSecondary: true
                secondaryEnabled: true
                primaryHintText: qsTr("Mod. frequency") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.modulationRate : 0
                primaryValuePrecision: 1
                primarySuffixText: "Hz"
                secondaryHintText: qsTr("Mod. depth") + phrase.isTranslatable
                secondaryValue: page.effect ? page.effect.modulationDepth * 100 : 0
                secondaryValuePrecision: 0
                secondarySuffixText: "%"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.modulationRate += valueChange / 10;
                }
                onSecondaryControlChanged: {
                    if (page.effect)
                        page.effect.modulationDepth += valueChange / 100;
                }
            }
        }
        rotaryIndicator4: Component {
            RotaryIndicator {
                objectName: "delayMixRotary"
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
