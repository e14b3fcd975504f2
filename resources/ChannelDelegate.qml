import QtQuick 2.15
import kestrune 1.0
import Quorvel.Worksurface 1.0
import "StripRotarySteps.js" as Steps

// One strip position of a bank: the strip for the channel's kind, and the work-surface
// controls of the position (the under-screen rotary, the mute and solo buttons with their
// LEDs and the fader). What the rotary and the fader act on follows the window's rotary and
// fader targets.
Item {
    id: channelDelegate

    // The bank's roles of the position.
    property QtObject channel: null
    property QtObject sends: null
    property QtObject members: null
    property QtObject equaliser: null
    property QtObject multiDynamics: null
    property QtObject keyedDynamics: null

    property int sectionIndex: 0
    property int stripIndex: 0
    property bool bindingsActive: false
    property bool hideBlocks: false

    readonly property bool channelDefined: channel !== null
    readonly property bool faderTouched: gainFader.touched || auxFader.touched || weightFader.touched
    readonly property bool rotaryTouched: rotary.touched
    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool isInput: channelType === Kestrune.StripTypeInput
    readonly property bool isSolo: channelType === Kestrune.StripTypeSolo
    readonly property bool isControlGroup: channelType === Kestrune.StripTypeControlGroup
    readonly property bool sessionLoading: uiModel.session.sessionLoading
    readonly property QtObject auxSends: isInput ? auxSolo.auxSendsOf(sends) : null
    readonly property QtObject selectedSend: auxSends && channelContent.selectedAuxIndex >= 0
                                             ? auxSends.sendAt(channelContent.selectedAuxIndex) : null
    readonly property bool controlsActive: channelDefined && bindingsActive
    readonly property int faderTarget: channelContent.faderControlTarget
    readonly property int rotaryTarget: channelContent.rotaryControlTarget
    readonly property int faderMode: settings.faderMode === ConsoleSettings.Free ? FaderBinding.Free
                                                                                 : FaderBinding.Protected
    readonly property QtObject preferences: uiModel.session.preferences
    readonly property bool spillShown: isControlGroup && showCGSpill
                                       && uiModel.cgSpillModel === channel.spillSelection

    // Whether the strip serves a rotary target.
    function servesRotary(target) {
        switch (target) {
        case StripBlockType.InputBlock:
        case StripBlockType.Dynamics1Block:
        case StripBlockType.Dynamics2Block:
            return channelDefined && !isControlGroup && !isSolo;
        case StripBlockType.EQBlock:
            return channelDefined && !isControlGroup;
        case StripBlockType.AuxBlock:
        case StripBlockType.AmmBlock:
        case StripBlockType.OutputBlock:
            return isInput;
        }
        return false;
    }

    function rotaryColor(target) {
        if (!servesRotary(target))
            return "transparent";
        switch (target) {
        case StripBlockType.InputBlock: return colors.inputBlockLed;
        case StripBlockType.EQBlock: return colors.eqBlockLed;
        case StripBlockType.Dynamics1Block: return colors.dyn1BlockLed;
        case StripBlockType.Dynamics2Block: return colors.dyn2BlockLed;
        case StripBlockType.AuxBlock: return colors.auxBlockLed;
        case StripBlockType.AmmBlock: return colors.ammBlockLed;
        case StripBlockType.OutputBlock: return colors.channelColor(channelType);
        }
        return "transparent";
    }

    function turnRotary(v) {
        const target = rotaryTarget;
        if (!servesRotary(target))
            return;
        switch (target) {
        case StripBlockType.InputBlock:
            Steps.turnInputGain(channel, v, rotary.pressed);
            break;
        case StripBlockType.EQBlock:
            Steps.turnHighPass(equaliser, v);
            break;
        case StripBlockType.Dynamics1Block:
            Steps.turnDynamicsThreshold(multiDynamics, v);
            break;
        case StripBlockType.Dynamics2Block:
            Steps.turnKeyedThreshold(keyedDynamics, v);
            break;
        case StripBlockType.AuxBlock:
            turnAuxSend(v);
            break;
        case StripBlockType.AmmBlock:
            channel.channelAutomixer.automixerWeight = channel.channelAutomixer.automixerWeight + v;
            break;
        case StripBlockType.OutputBlock:
            channel.output.pan.balance = channel.output.pan.balance + v;
            break;
        }
    }

    // With sends on the faders the rotary pans a stereo send; otherwise it steps the level
    // along the fader law, finely near 0 dB.
    function turnAuxSend(v) {
        const send = selectedSend;
        if (!send)
            return;
        if (faderTarget === StripBlockType.AuxBlock) {
            if (send.isStereo)
                send.pan.balance = send.pan.balance + v;
            return;
        }
        Steps.stepSendLevel(send, v, ResponseCurve, ResponseCurve.Default);
    }

    function pressRotary() {
        const target = rotaryTarget;
        if (!servesRotary(target))
            return;
        switch (target) {
        case StripBlockType.EQBlock:
            Steps.toggleHighPass(equaliser);
            break;
        case StripBlockType.Dynamics1Block:
            Steps.toggleEnabled(multiDynamics);
            break;
        case StripBlockType.Dynamics2Block:
            Steps.toggleEnabled(keyedDynamics);
            break;
        case StripBlockType.AuxBlock:
            Steps.toggleEnabled(selectedSend);
            break;
        case StripBlockType.AmmBlock:
            channel.channelAutomixer.resetWeight();
            break;
        case StripBlockType.OutputBlock:
            channel.output.pan.toggleBalance();
            break;
        }
    }

    function pressSolo() {
        if (!channel)
            return;
        if (preferences.soloSelectsChannel && !channel.soloEnabled)
            uiModel.selectChannel(channel);
        if (!isControlGroup) {
            channel.soloEnabled = !channel.soloEnabled;
            return;
        }
        const spilled = spillShown;
        if (preferences.soloSoloesCgMembers) {
            channel.soloEnabled = !channel.soloEnabled;
            if (preferences.soloOpensCgSpill) {
                if (channel.soloEnabled) {
                    spillTimer.open = true;
                    spillTimer.restart();
                } else if (spilled) {
                    spillTimer.open = false;
                    spillTimer.restart();
                }
            }
            return;
        }
        if (preferences.soloOpensCgSpill) {
            if (spilled)
                showCGSpill = false;
            else
                toggleCgSpill(channel);
        }
    }

    implicitWidth: metrics.stripWidth

    Loader {
        id: stripLoader
        objectName: "stripLoader"
        anchors.fill: parent
        active: channelDelegate.channelType !== Kestrune.StripTypeSoft
        sourceComponent: {
            switch (channelDelegate.channelType) {
            case Kestrune.StripTypeInput: return inputStrip;
            case Kestrune.StripTypeSolo: return soloStrip;
            case Kestrune.StripTypeGroup:
            case Kestrune.StripTypeAux:
            case Kestrune.StripTypeMaster:
            case Kestrune.StripTypeMatrix: return busStrip;
            case Kestrune.StripTypeControlGroup: return controlGroupStrip;
            }
            return emptyStrip;
        }
    }

    Component {
        id: emptyStrip
        EmptyStrip { objectName: "emptyStrip" }
    }

    Component {
        id: inputStrip
        AudioStrip {
            id: strip
            objectName: "audioStrip"
            channel: channelDelegate.channel
            equaliser: channelDelegate.equaliser
            multiDynamics: channelDelegate.multiDynamics
            keyedDynamics: channelDelegate.keyedDynamics
            hideBlocks: channelDelegate.hideBlocks
            faderTouched: channelDelegate.faderTouched
            rotaryTouched: channelDelegate.rotaryTouched

            AuxList {
                objectName: "auxList"
                model: channelDelegate.sessionLoading ? null : channelDelegate.auxSends
                safeEnabled: channelDelegate.sends ? channelDelegate.sends.safeEnabledForAuxSends : false
                isSelected: strip.isSelected
                shades: strip.shades
                onSelectStrip: strip.select()
            }
        }
    }

    Component {
        id: soloStrip
        AudioStrip {
            objectName: "audioStrip"
            channel: channelDelegate.channel
            equaliser: channelDelegate.equaliser
            hideBlocks: channelDelegate.hideBlocks
            faderTouched: channelDelegate.faderTouched
            rotaryTouched: channelDelegate.rotaryTouched

            AuxChannelMemberList {
                objectName: "memberList"
                model: channelDelegate.channel ? channelDelegate.channel.soloMembers : null
            }
        }
    }

    Component {
        id: busStrip
        AudioStrip {
            id: strip
            objectName: "audioStrip"
            channel: channelDelegate.channel
            equaliser: channelDelegate.equaliser
            multiDynamics: channelDelegate.multiDynamics
            keyedDynamics: channelDelegate.keyedDynamics
            hideBlocks: channelDelegate.hideBlocks
            faderTouched: channelDelegate.faderTouched
            rotaryTouched: channelDelegate.rotaryTouched

            AuxChannelMemberList {
                objectName: "memberList"
                model: channelDelegate.sessionLoading ? null : channelDelegate.members
                showGainIndicator: channelDelegate.channelType === Kestrune.StripTypeMatrix
                shades: strip.shades
                onClicked: strip.select()
            }
        }
    }

    Component {
        id: controlGroupStrip
        ControlGroupStrip {
            objectName: "controlGroupStrip"
            channel: channelDelegate.channel
            hideBlocks: channelDelegate.hideBlocks
        }
    }

    Timer {
        id: spillTimer
        objectName: "spillTimer"
        property bool open: false
        interval: 30
        onTriggered: enableCgSpill(channelDelegate.channel, open)
    }

    AuxSoloAssignment {
        id: auxSolo
        channel: channelDelegate.channel
    }

    onSelectedSendChanged: {
        if (auxFader.touched || faderMode === FaderBinding.Free)
            auxFader.rebind();
    }

    RotaryBinding {
        id: rotary
        objectName: "underScreenRotary"
        type: RotaryBinding.UnderScreen
        connection: Surface.connection
        sectionIndex: channelDelegate.sectionIndex
        index: channelDelegate.stripIndex
        active: channelDelegate.controlsActive
        color: channelDelegate.rotaryColor(channelDelegate.rotaryTarget)
        onRotaryRotated: channelDelegate.turnRotary(value)
        onPressedChanged: {
            if (pressed)
                channelDelegate.pressRotary();
        }
        onTouchedChanged: {
            if (channelDelegate.channel)
                channelDelegate.channel.onRotaryTouched(touched);
        }
    }

    ButtonBinding {
        objectName: "muteButton"
        type: ButtonBinding.Mute
        connection: Surface.connection
        sectionIndex: channelDelegate.sectionIndex
        index: channelDelegate.stripIndex
        active: channelDelegate.controlsActive
        onButtonPressed: {
            if (channelDelegate.channel)
                channelDelegate.channel.muteEnabled = !channelDelegate.channel.muteEnabled;
        }
    }

    ButtonBinding {
        objectName: "soloButton"
        type: ButtonBinding.Solo
        connection: Surface.connection
        sectionIndex: channelDelegate.sectionIndex
        index: channelDelegate.stripIndex
        active: channelDelegate.controlsActive
        onButtonPressed: channelDelegate.pressSolo()
    }

    FaderBinding {
        id: gainFader
        objectName: "gainFader"
        type: FaderBinding.Fader
        connection: Surface.connection
        sectionIndex: channelDelegate.sectionIndex
        index: channelDelegate.stripIndex
        active: channelDelegate.controlsActive && (channelDelegate.faderTarget === StripBlockType.OutputBlock || !channelDelegate.isInput)
        conversionMode: ResponseCurve.Default
        mode: channelDelegate.faderMode
        value: channelDelegate.channel ? channelDelegate.channel.faderGain : -150
        touchTarget: channelDelegate.channel
        lock.enabled: channelDelegate.channel !== null
                      && (channelDelegate.channel.gangLock
                          || (channelDelegate.isControlGroup && channelDelegate.channel.controlMode === ControlGroupMode.MuteGroup))
        lock.value: channelDelegate.channel ? channelDelegate.channel.faderGain : -150
        onFaderMoved: function (moved) {
            if (channelDelegate.channel)
                channelDelegate.channel.faderGain = moved;
        }
    }

    FaderBinding {
        id: auxFader
        objectName: "auxFader"
        type: FaderBinding.Fader
        connection: Surface.connection
        sectionIndex: channelDelegate.sectionIndex
        index: channelDelegate.stripIndex
        active: channelDelegate.controlsActive && !gainFader.active && channelDelegate.isInput
                && channelDelegate.faderTarget === StripBlockType.AuxBlock
        conversionMode: ResponseCurve.Default
        mode: channelDelegate.faderMode
        value: channelDelegate.selectedSend ? channelDelegate.selectedSend.level : -150
        touchTarget: channelDelegate.selectedSend
        onFaderMoved: function (moved) {
            if (channelDelegate.selectedSend)
                channelDelegate.selectedSend.level = moved;
        }
        onFaderTouched: function (state) {
            if (channelDelegate.selectedSend)
                channelDelegate.selectedSend.onFaderTouched(state);
        }
    }

    FaderBinding {
        id: weightFader
        objectName: "weightFader"
        readonly property QtObject channelAutomixer: channelDelegate.isInput ? channelDelegate.channel.channelAutomixer : null
        type: FaderBinding.Fader
        connection: Surface.connection
        sectionIndex: channelDelegate.sectionIndex
        index: channelDelegate.stripIndex
        active: channelDelegate.controlsActive && !gainFader.active && channelDelegate.isInput
                && channelDelegate.faderTarget === StripBlockType.AmmBlock
        conversionMode: ResponseCurve.AmmWeight
        mode: channelDelegate.faderMode
        value: channelAutomixer ? channelAutomixer.automixerWeight : -150
        touchTarget: channelAutomixer
        onFaderMoved: function (moved) {
            if (channelAutomixer)
                channelAutomixer.automixerWeight = moved;
        }
        onFaderTouched: function (state) {
            if (channelDelegate.channel)
                channelDelegate.channel.onFaderTouched(state);
        }
    }

    LedBinding {
        objectName: "muteLed"
        type: LedBinding.MuteButton
        connection: Surface.connection
        sectionIndex: channelDelegate.sectionIndex
        index: channelDelegate.stripIndex
        active: channelDelegate.controlsActive
        on: channelDelegate.channel ? channelDelegate.channel.muteEnabled : false
        flash.enabled: channelDelegate.isControlGroup && channelDelegate.channel.cgPartialMuteEnabled
        flash.interval: metrics.slowTime * 2
    }

    LedBinding {
        objectName: "soloLed"
        type: LedBinding.SoloButton
        connection: Surface.connection
        sectionIndex: channelDelegate.sectionIndex
        index: channelDelegate.stripIndex
        active: channelDelegate.controlsActive
        on: channelDelegate.channel ? channelDelegate.channel.soloEnabled : false
    }
}
