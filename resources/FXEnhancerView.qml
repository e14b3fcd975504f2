import QtQuick 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Quorvel.Components 2.0

// The parameters of the enhancer: the crossover frequencies over the input spectrum, the
// high, crunch and thud bands with a listen switch each (one at a time), and their drives.
// Nobody is left listening to a band of a page that is not shown: the switches go off when
// the page gets its effect, and when it is hidden or cached.
FXParameterPage {
    id: page

    readonly property QtObject effect: effectObject ? effectObject.enhancer : null
    readonly property real sliderHeight: metrics.controlSizeExtraLarge
    // The listen switches, high band first.
    readonly property var listenSwitches: ["highListenEnabled", "midListenEnabled", "lowListenEnabled"]

    function listenOff() {
        if (!effect)
            return;
        for (var i = 0; i < listenSwitches.length; ++i) {
            if (effect[listenSwitches[i]] !== 0)
                effect[listenSwitches[i]] = 0;
        }
    }

    // Listening to a band ends listening to the others.
    function toggleListen(name) {
        if (!effect)
            return;
        var on = effect[name] === 0;
        for (var i = 0; i < listenSwitches.length; ++i) {
            var other = listenSwitches[i];
            if (other !== name && on && effect[other] !== 0)
                effect[other] = 0;
        }
        effect[name] = on ? 1 : 0;
    }

    objectName: "fxEnhancerView"
    pageColor: colors.enhancerView
    rotaryColumn: rotaries
    onEffectChanged: listenOff()
    onViewStatusChanged: {
        if (viewStatus === ViewStatus.Hidden || viewStatus === ViewStatus.Cached)
            listenOff();
    }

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
                minEnabledFrequency: crossover.lowValue
                maxEnabledFrequency: crossover.highValue
                lowColor: colors.enhancerLow
                midColor: colors.enhancerMid
                highColor: colors.enhancerHigh
            }

            FXFrequencySlider {
                id: crossover
                objectName: "enhancerFrequencySlider"
                anchors.fill: parent
                backgroundColor: "transparent"
                minimumValue: 15
                maximumValue: 20000
                target: page.effect
                lowParameter: "midFrequency"
                highParameter: "crossFrequency"
                roundToHertz: false
            }
        }

        Row {
            objectName: "enhancerListenButtons"
            spacing: metrics.stripMargin
            height: page.sliderHeight

            Repeater {
                model: [
                    {"name": "highListenEnabled", "text": qsTr("High") + phrase.isTranslatable, "color": colors.enhancerHigh},
                    {"name": "midListenEnabled", "text": qsTr("Crunch") + phrase.isTranslatable, "color": colors.enhancerMid},
                    {"name": "lowListenEnabled", "text": qsTr("Thud") + phrase.isTranslatable, "color": colors.enhancerLow}
                ]

                PressButton {
                    readonly property bool listening: page.effect !== null && page.effect[modelData.name] !== 0

                    objectName: "enhancerListen" + index
                    width: metrics.stripWidth
                    height: parent.height
                    color: listening ? modelData.color : colors.pushButton
                    onClicked: page.toggleListen(modelData.name)

                    Row {
                        anchors.centerIn: parent
                        spacing: metrics.marginSmall

                        Image {
                            width: metrics.controlSizeSmall
                            height: width
                            source: "img/common/headphones"
                        }
                        CommonText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Listen") + phrase.isTranslatable + " " + modelData.text
                        }
                    }
                }
            }
        }

        Slider {
            id: highDriveSlider
            objectName: "enhancerHighDriveSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 1
            minValueText: "0 %"
            maxValueText: "100 %"
            title: qsTr("High Drive") + phrase.isTranslatable

            FXParameterLink { control: highDriveSlider; target: page.effect; parameter: "highDrive" }
        }

        Slider {
            id: boostSlider
            objectName: "enhancerBoostSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 1
            minValueText: "0%"
            maxValueText: "100%"
            title: qsTr("High Boost") + phrase.isTranslatable

            FXParameterLink { control: boostSlider; target: page.effect; parameter: "highBoost" }
        }

        Slider {
            id: crunchSlider
            objectName: "enhancerCrunchSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 1
            minValueText: "0%"
            maxValueText: "100%"
            title: qsTr("Crunch") + phrase.isTranslatable

            FXParameterLink { control: crunchSlider; target: page.effect; parameter: "midDrive" }
        }

        Slider {
            id: thudSlider
            objectName: "enhancerThudSlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 0
            sliderMaxValue: 1
            minValueText: "0%"
            maxValueText: "100%"
            title: qsTr("Thud Amount") + phrase.isTranslatable

            FXParameterLink { control: thudSlider; target: page.effect; parameter: "lowDrive" }
        }

        Slider {
            id: thudFrequencySlider
            objectName: "enhancerThudFrequencySlider"
            width: parent.width
            height: page.sliderHeight
            sliderMinValue: 30
            sliderMaxValue: 200
            minValueText: "30 Hz"
            maxValueText: "200 Hz"
            title: qsTr("Thud Frequency") + phrase.isTranslatable

            FXParameterLink { control: thudFrequencySlider; target: page.effect; parameter: "lowFrequency" }
        }
    }

    RotaryControlColumn {
        id: rotaries
        objectName: "enhancerRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator1: Component {
            RotaryIndicator {
                objectName: "enhancerDriveRotary"
                active: page.effect !== null
                color: colors.enhancerHigh
                primaryHintText: qsTr("Drive") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.highDrive * 100 : 0
                primaryValuePrecision: 0
                primarySuffixText: "%"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.highDrive += valueChange / 100;
                }
            }
        }
        rotaryIndicator2: Component {
            RotaryIndicator {
                objectName: "enhancerBoostRotary"
                active: page.effect !== null
                color: colors.enhancerHigh
                primaryHintText: qsTr("Boost") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.highBoost * 100 : 0
                primaryValuePrecision: 0
                primarySuffixText: "%"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.highBoost += valueChange / 100;
                }
            }
        }
        rotaryIndicator3: Component {
            RotaryIndicator {
                objectName: "enhancerCrunchRotary"
                active: page.effect !== null
                color: colors.enhancerMid
                primaryHintText: qsTr("Crunch") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.midDrive * 100 : 0
                primaryValuePrecision: 0
                primarySuffixText: "%"
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.midDrive += valueChange / 100;
                }
            }
        }
        rotaryIndicator4: Component {
            RotaryIndicator {
                objectName: "enhancerThudRotary"
                active: page.effect !== null
                color: colors.enhancerLow
                pressTogglesPrimaryAndSecondary: true
                secondaryEnabled: true
                primaryHintText: qsTr("Thud") + phrase.isTranslatable
                primaryValue: page.effect ? page.effect.lowDrive * 100 : 0
                primaryValuePrecision: 0
                primarySuffixText: "%"
                secondaryHintText: qsTr("Frequency") + phrase.isTranslatable
                secondaryUnit: Unit.Frequency
                secondaryValue: page.effect ? page.effect.lowFrequency : 0
                onPrimaryControlChanged: {
                    if (page.effect)
                        page.effect.lowDrive += valueChange / 100;
                }
                onSecondaryControlChanged: {
                    if (page.effect)
                        page.effect.lowFrequency *= 1 + 0.05 * valueChange;
                }
            }
        }
    }
}
