import QtQuick 2.15
import QtQml 2.15
import kestrune 1.0
import Kestrune.Components 1.0
import Kestrune.Ranges 1.0
import Quorvel.Components 2.0
import "DelayStep.js" as DelayStep

// The input-processing page of a channel: the input filters over the channel's analyser,
// balance, width, the LCR blend or LRM mono gain of the master's mode, the input delay and the
// tube block, as sliders and as the four side rotaries. Sliders write only while held and
// follow the channel otherwise.
ChannelSubView {
    id: view

    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool isInput: channelType === Kestrune.StripTypeInput
    readonly property bool isSolo: channelType === Kestrune.StripTypeSolo
    readonly property bool isStereo: channel ? channel.isStereo : false
    readonly property bool stereoInput: isInput && isStereo
    readonly property QtObject input: channel ? channel.input : null
    readonly property QtObject valvora: channel && !isSolo ? channel.valvora : null
    readonly property QtObject passBand: channel && channel.eq ? channel.eq.passBand : null
    readonly property QtObject pan: channel && channel.output ? channel.output.pan : null
    readonly property QtObject recordingInsert: isInput ? channel.recordingInsert : null
    readonly property bool recordingInsertOn: recordingInsert ? recordingInsert.enabled : false
    readonly property QtObject masterChannel: uiModel.session.channels ? uiModel.session.channels.masterChannel() : null
    readonly property int masterMode: masterChannel ? masterChannel.stereoMode : Channel.Stereo
    readonly property bool lcrBlendShown: isInput && masterMode === Channel.LCR
    readonly property bool lrmGainShown: isInput && masterMode === Channel.LRM
    readonly property bool highPassOn: passBand ? passBand.highPassEnabled : false
    readonly property bool lowPassOn: passBand ? passBand.lowPassEnabled : false
    readonly property bool delayOn: input ? input.delayEnabled : false
    readonly property bool valvoraOn: valvora ? valvora.enabled : false
    readonly property int freeValvoraCount: consoleLimitMonitor.freeValvoraCount
    readonly property color channelColour: colors.channelColor(channelType)

    // The senders before the channel's processing: for an input channel those feeding its
    // recording insert's return while that insert is on, else those feeding its inputs; for
    // any other channel its pre-insert send.
    function analyserSource(left) {
        if (!channel)
            return null;
        if (isInput) {
            const receiver = recordingInsertOn ? recordingInsert.returnReceiver
                                                                        : channel.inputSockets;
            const socket = receiver ? (left ? receiver.leftSocket : receiver.rightSocket) : null;
            return socket ? socket.senderSocket : null;
        }
        const send = channel.preInsert ? channel.preInsert.sendSource : null;
        return send ? (left ? send.leftSocket : send.rightSocket) : null;
    }

    // The analysers belong to the page on top: only an active page points them anywhere.
    function listenToChannel() {
        if (!isActive)
            return;
        uiModel.spectrumAnalyzerLeft.source = analyserSource(true);
        uiModel.spectrumAnalyzerRight.source = analyserSource(false);
    }

    function releaseAnalysers() {
        uiModel.spectrumAnalyzerLeft.source = null;
        uiModel.spectrumAnalyzerRight.source = null;
    }

    title: qsTr("Input Processing") + phrase.isTranslatable
    titleColor: channelColour
    excludedChannelTypes: [Kestrune.StripTypeControlGroup]

    topBarActions: [
        Action {
            text: (view.highPassOn ? qsTr("HPF On") : qsTr("HPF Off")) + phrase.isTranslatable
            iconSource: "img/eq/highpass"
            highlightEnabled: view.highPassOn
            highlightColor: colors.passbandHighPass
            enabled: view.passBand !== null
            onTriggered: view.passBand.highPassEnabled = !view.passBand.highPassEnabled
        },
        Action {
            text: (view.lowPassOn ? qsTr("LPF On") : qsTr("LPF Off")) + phrase.isTranslatable
            iconSource: "img/eq/lowpass"
            highlightEnabled: view.lowPassOn
            highlightColor: colors.passbandLowPass
            enabled: view.passBand !== null
            onTriggered: view.passBand.lowPassEnabled = !view.passBand.lowPassEnabled
        },
        Action {
            text: qsTr("Reset Balance") + phrase.isTranslatable
            iconSource: "img/channelsetup/balance"
            enabled: view.stereoInput
            onTriggered: view.input.setBalanceToDefault()
        },
        Action {
            text: qsTr("Reset Width") + phrase.isTranslatable
            iconSource: "img/channelsetup/width"
            enabled: view.stereoInput
            onTriggered: view.input.setWidthToDefault()
        }
    ]

    onIsActiveChanged: {
        if (isActive)
            listenToChannel();
        else
            releaseAnalysers();
    }
    onChannelChanged: listenToChannel()
    onRecordingInsertOnChanged: listenToChannel()
    onViewStatusChanged: {
        if (viewStatus === ViewStatus.Cached)
            rotaries.resetControlsToPrimary();
    }

    Connections {
        target: snapshotManager
        enabled: view.isActive
        function onSnapshotLoaded() { view.listenToChannel(); }
    }

    ChannelNavigationColumn {
        id: navigation
        objectName: "inputNavigation"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        previousButtonText: qsTr("Setup") + phrase.isTranslatable
        nextButtonText: qsTr("Equaliser") + phrase.isTranslatable
        onPreviousButtonClicked: openChannelSetupView()
        onNextButtonClicked: openEqOrPassbandView()

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: metrics.marginLarge

            ColorButton {
                objectName: "delayButton"
                width: parent.width
                height: width
                text: (view.delayOn ? qsTr("Delay On") : qsTr("Delay Off")) + phrase.isTranslatable
                iconSource: "img/common/clock"
                color: view.delayOn ? colors.delayView : colors.lightGrey
                enabled: view.input !== null
                onClicked: view.input.delayEnabled = !view.input.delayEnabled
            }

            ColorButton {
                objectName: "valvoraButton"
                visible: view.valvora !== null
                width: parent.width
                height: width
                text: (view.valvoraOn ? qsTr("Valvora On") : qsTr("Valvora Off")) + "\n"
                      + qsTr("(%1 remaining)").arg(view.freeValvoraCount) + phrase.isTranslatable
                iconSource: "img/channelsetup/valvora"
                color: view.valvoraOn ? colors.dyn2View : colors.lightGrey
                enabled: view.valvoraOn || view.freeValvoraCount > 0
                onClicked: view.valvora.enabled = !view.valvora.enabled
            }
        }
    }

    Item {
        id: filters
        anchors.left: navigation.right
        anchors.leftMargin: metrics.marginLarge
        anchors.top: parent.top
        anchors.topMargin: metrics.marginLarge
        anchors.bottom: parent.bottom
        anchors.bottomMargin: metrics.marginLarge
        width: metrics.stripWidth * 1.5

        CommonText {
            id: filtersTitle
            objectName: "inputFiltersTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Input Filters") + phrase.isTranslatable
        }

        Spectrogram {
            objectName: "inputSpectrogram"
            anchors.fill: filterSlider
            anchors.topMargin: filterSlider.highMargin
            anchors.bottomMargin: filterSlider.lowMargin
            leftSpectrogram: uiModel.spectrumAnalyzerLeft
            rightSpectrogram: view.isStereo ? uiModel.spectrumAnalyzerRight : uiModel.spectrumAnalyzerLeft
            minEnabledFrequency: view.highPassOn ? view.passBand.highPassFrequency : filterSlider.minimumValue
            maxEnabledFrequency: view.lowPassOn ? view.passBand.lowPassFrequency : filterSlider.maximumValue
        }

        VerticalLogarithmicDualSlider {
            id: filterSlider
            objectName: "inputFilterSlider"
            anchors.top: filtersTitle.bottom
            anchors.topMargin: metrics.marginSmall
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            minimumValue: 20
            maximumValue: 20000
            backgroundColor: "transparent"
            midGrooveColor: view.channelColour
            lowGrooveColor: view.highPassOn ? colors.controlBg : view.channelColour
            highGrooveColor: view.lowPassOn ? colors.controlBg : view.channelColour

            // The high-pass filter on the low handle, rounded down; the low-pass filter on the
            // high handle, rounded up; written only while a handle is held.
            onLowValueChanged: {
                if (lowControlPressed && view.passBand)
                    view.passBand.highPassFrequency = Math.floor(lowValue);
            }
            onHighValueChanged: {
                if (highControlPressed && view.passBand)
                    view.passBand.lowPassFrequency = Math.ceil(highValue);
            }

            Binding {
                target: filterSlider
                property: "lowValue"
                value: view.passBand ? view.passBand.highPassFrequency : filterSlider.minimumValue
                when: !filterSlider.lowControlPressed
                restoreMode: Binding.RestoreNone
            }
            Binding {
                target: filterSlider
                property: "highValue"
                value: view.passBand ? view.passBand.lowPassFrequency : filterSlider.maximumValue
                when: !filterSlider.highControlPressed
                restoreMode: Binding.RestoreNone
            }
        }
    }

    Column {
        id: sliders
        anchors.left: filters.right
        anchors.leftMargin: metrics.marginExtraLarge
        anchors.right: rotaries.left
        anchors.rightMargin: metrics.marginExtraLarge
        anchors.verticalCenter: parent.verticalCenter
        spacing: metrics.marginMedium

        FacadeSlider {
            objectName: "balanceSlider"
            visible: view.stereoInput
            title: qsTr("Left/Right Balance") + phrase.isTranslatable
            sliderMinValue: -1
            sliderMaxValue: 1
            unit: Unit.Percent
            minValueText: qsTr("100% Left") + phrase.isTranslatable
            maxValueText: qsTr("100% Right") + phrase.isTranslatable
            snapsToCentre: true
            highlight: rotaries.rotary1Touched && !rotaries.rotary1ControllingSecondary
            facadeValue: view.input ? view.input.balance : 0
            onWrite: view.input.balance = newValue
        }

        FacadeSlider {
            objectName: "widthSlider"
            visible: view.stereoInput
            title: qsTr("Stereo Width") + phrase.isTranslatable
            sliderMinValue: -1
            sliderMaxValue: 1
            unit: Unit.Percent
            minValueText: qsTr("Mono") + phrase.isTranslatable
            maxValueText: qsTr("Wide") + phrase.isTranslatable
            snapsToCentre: true
            highlight: rotaries.rotary1Touched && rotaries.rotary1ControllingSecondary
            facadeValue: view.input ? view.input.width : 0
            onWrite: view.input.width = newValue
        }

        FacadeSlider {
            id: lcrBlendSlider
            objectName: "lcrBlendSlider"
            visible: view.lcrBlendShown
            title: qsTr("LCR Blend") + phrase.isTranslatable
            sliderMinValue: 0
            sliderMaxValue: 1
            unit: Unit.Percent
            minValueText: qsTr("LR") + phrase.isTranslatable
            maxValueText: qsTr("LCR") + phrase.isTranslatable
            highlight: rotaries.rotary2Touched && view.lcrBlendShown
            facadeValue: view.pan ? view.pan.lcrBlend : 0
            onWrite: view.pan.lcrBlend = newValue

            // Marks at the quarter points of the groove.
            Repeater {
                model: 5

                Rectangle {
                    objectName: "lcrBlendTick"
                    x: lcrBlendSlider.grooveEndMarginLow + lcrBlendSlider.handleSize / 2
                       + index / 4 * lcrBlendSlider.handleTravel - width / 2
                    y: lcrBlendSlider.height / 2 - lcrBlendSlider.handleSize / 2
                    width: 2
                    height: lcrBlendSlider.handleSize
                    color: colors.mediumGrey
                }
            }
        }

        FacadeSlider {
            objectName: "lrmGainSlider"
            visible: view.lrmGainShown
            title: qsTr("LRM Mono Gain") + phrase.isTranslatable
            sliderMinValue: -150
            sliderMaxValue: 10
            unit: Unit.Decibel
            valuePrecision: 0
            dbValueInfLimit: -145
            minValueText: qsTr("-inf") + phrase.isTranslatable
            maxValueText: qsTr("+10dB") + phrase.isTranslatable
            highlight: rotaries.rotary2Touched && view.lrmGainShown
            facadeValue: view.pan ? view.pan.lrmSendGain : -150
            onWrite: view.pan.lrmSendGain = newValue
        }

        FacadeSlider {
            objectName: "delaySlider"
            title: qsTr("Input Delay") + phrase.isTranslatable
            sliderMinValue: DelayRange.InputDelayMinTime
            sliderMaxValue: DelayRange.InputDelayMaxTime
            unit: Unit.Time
            minValueText: (DelayRange.InputDelayMinTime * 1000).toFixed(0) + qsTr("ms") + phrase.isTranslatable
            maxValueText: (DelayRange.InputDelayMaxTime * 1000).toFixed(0) + qsTr("ms") + phrase.isTranslatable
            highlight: rotaries.rotary3Touched
            facadeValue: view.input ? view.input.delay : 0
            onWrite: view.input.delay = newValue
        }

        FacadeSlider {
            objectName: "driveSlider"
            visible: view.valvora !== null
            title: qsTr("Valvora Drive") + phrase.isTranslatable
            sliderMinValue: 0.1
            sliderMaxValue: 50
            valuePrecision: 1
            minValueText: "0.1"
            maxValueText: "50"
            highlight: rotaries.rotary4Touched && !rotaries.rotary4ControllingSecondary
            facadeValue: view.valvora ? view.valvora.drive : 0.1
            onWrite: view.valvora.drive = newValue
        }

        FacadeSlider {
            objectName: "biasSlider"
            visible: view.valvora !== null
            title: qsTr("Valvora Bias") + phrase.isTranslatable
            sliderMinValue: 0
            sliderMaxValue: 6
            valuePrecision: 0
            minValueText: "0"
            maxValueText: "6"
            highlight: rotaries.rotary4Touched && rotaries.rotary4ControllingSecondary
            facadeValue: view.valvora ? view.valvora.bias : 0
            onWrite: view.valvora.bias = newValue
            // The core keeps whole steps: the fraction of the drag gives way to them on release.
            onReleased: write(Math.round(value))
        }
    }

    RotaryControlColumn {
        id: rotaries
        objectName: "inputRotaries"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        rotaryIndicator1: Component {
            RotaryIndicator {
                objectName: "balanceWidthRotary"
                active: view.isActive && view.stereoInput
                color: view.channelColour
                pressTogglesPrimaryAndSecondary: true
                secondaryEnabled: true
                primaryUnit: Unit.Percent
                primaryValue: view.input ? view.input.balance : 0
                primaryHintText: qsTr("Balance") + phrase.isTranslatable
                secondaryUnit: Unit.Percent
                secondaryValue: view.input ? view.input.width : 0
                secondaryHintText: qsTr("Width") + phrase.isTranslatable
                onPrimaryControlChanged: view.input.balance = view.input.balance + valueChange * 0.01
                onSecondaryControlChanged: view.input.width = view.input.width + valueChange * 0.01
            }
        }

        rotaryIndicator2: Component {
            RotaryIndicator {
                objectName: "lcrLrmRotary"
                active: view.isActive && (view.lcrBlendShown || view.lrmGainShown)
                color: view.channelColour
                primaryUnit: view.lrmGainShown ? Unit.Decibel : Unit.Percent
                primaryDbInfLimit: -145
                primaryValue: !view.pan ? 0 : view.lrmGainShown ? view.pan.lrmSendGain : view.pan.lcrBlend
                primaryHintText: (view.lrmGainShown ? qsTr("LRM Mono") + "\n" + qsTr("Gain") : qsTr("LCR Blend"))
                                 + phrase.isTranslatable
                onPrimaryControlChanged: {
                    if (view.lrmGainShown)
                        view.pan.lrmSendGain = view.pan.lrmSendGain + valueChange * 0.2;
                    else
                        view.pan.lcrBlend = view.pan.lcrBlend + valueChange * 0.005;
                }
            }
        }

        rotaryIndicator3: Component {
            RotaryIndicator {
                objectName: "delayRotary"
                active: view.isActive && view.input !== null
                color: colors.delayView
                secondaryEnabled: true
                primaryUnit: Unit.Time
                primaryValue: view.input ? view.input.delay : 0
                primaryHintText: qsTr("Delay") + phrase.isTranslatable
                secondaryPrefixText: (view.delayOn ? qsTr("Delay On") : qsTr("Delay Off")) + phrase.isTranslatable
                secondaryHintText: (view.delayOn ? qsTr("Click to disable") : qsTr("Click to enable"))
                                   + phrase.isTranslatable
                onPrimaryControlChanged: view.input.delay = view.input.delay
                                                            + DelayStep.delayStep(view.input.delay, valueChange)
                onRotaryPressed: view.input.delayEnabled = !view.input.delayEnabled
            }
        }

        rotaryIndicator4: Component {
            RotaryIndicator {
                objectName: "valvoraRotary"
                active: view.isActive && view.valvora !== null
                color: colors.dyn2View
                pressTogglesPrimaryAndSecondary: true
                secondaryEnabled: true
                primaryValuePrecision: 1
                primaryValue: view.valvora ? view.valvora.drive : 0
                primaryHintText: qsTr("Drive") + phrase.isTranslatable
                secondaryValuePrecision: 0
                secondaryValue: view.valvora ? view.valvora.bias : 0
                secondaryHintText: qsTr("Bias") + phrase.isTranslatable
                onPrimaryControlChanged: view.valvora.drive = view.valvora.drive + valueChange * 0.2
                onSecondaryControlChanged: view.valvora.bias = view.valvora.bias + valueChange / 30
            }
        }
    }

    // A slider over a facade value: it follows the value while not held and writes only while
    // held; a slider that snaps to its centre writes 0 when released within 0.05 of it.
    component FacadeSlider: Slider {
        id: facadeSlider

        property real facadeValue
        property bool snapsToCentre: false
        readonly property real snapRange: 0.05

        signal write(real newValue)

        width: parent ? parent.width : 0
        height: metrics.controlSizeExtraLarge
        labelPosition: Kestrune.Up

        onValueChanged: {
            if (pressed)
                write(value);
        }
        onReleased: {
            if (snapsToCentre && Math.abs(value) <= snapRange)
                write(0);
        }

        Binding {
            target: facadeSlider
            property: "value"
            value: facadeSlider.facadeValue
            when: !facadeSlider.pressed
            restoreMode: Binding.RestoreNone
        }
    }
}
