import QtQuick 2.15
import kestrune 1.0
import Quorvel.Worksurface 1.0

// One strip position of a bank: the strip for the channel's kind, and the work-surface
// controls of the position (the under-screen rotary, the mute and solo buttons with their
// LEDs and the fader). What the rotary and the fader act on follows the window's rotary and
// fader targets.
Item {
    id: delegate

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
    readonly property bool isAux: channelType === Kestrune.StripTypeAux
    readonly property bool sessionLoading: uiModel.session.sessionLoading
    readonly property QtObject selectedSend: isInput && sends && channelContent.selectedAuxIndex >= 0
                                             ? sends.auxSends.sendAt(channelContent.selectedAuxIndex) : null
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
            if (rotary.pressed || !channel.inputSockets.updateInputGain(v))
                channel.input.trim = channel.input.trim + v * 0.5;
            break;
        case StripBlockType.EQBlock: {
            const passBand = equaliser ? equaliser.passBand : null;
            if (passBand)
                passBand.highPassFrequency = passBand.highPassFrequency + passBand.highPassFrequency * 0.05 * v;
            break;
        }
        case StripBlockType.Dynamics1Block:
            if (multiDynamics)
                multiDynamics.updateThreshold(v / 5);
            break;
        case StripBlockType.Dynamics2Block:
            if (keyedDynamics && keyedDynamics.processor)
                keyedDynamics.processor.threshold = keyedDynamics.processor.threshold + v / 5;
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
        const factor = Math.abs(send.level) <= 0.3 ? 1 : 2;
        const position = ResponseCurve.dBtoLinearConversion(send.level, ResponseCurve.Default);
        send.level = ResponseCurve.linearTodBConversion(position + v * factor, ResponseCurve.Default);
    }

    function pressRotary() {
        const target = rotaryTarget;
        if (!servesRotary(target))
            return;
        switch (target) {
        case StripBlockType.EQBlock:
            if (equaliser && equaliser.passBand)
                equaliser.passBand.highPassEnabled = !equaliser.passBand.highPassEnabled;
            break;
        case StripBlockType.Dynamics1Block:
            if (multiDynamics)
                multiDynamics.enabled = !multiDynamics.enabled;
            break;
        case StripBlockType.Dynamics2Block:
            if (keyedDynamics)
                keyedDynamics.enabled = !keyedDynamics.enabled;
            break;
        case StripBlockType.AuxBlock:
            if (selectedSend)
                selectedSend.enabled = !selectedSend.enabled;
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

    // A soloed aux bus puts the first input channel's send to it on the faders.
    function assignAuxToFaders(soloed) {
        if (!preferences.soloAssignsAuxesToFaders)
            return;
        const channels = uiModel.session.channels;
        const input = channels ? channels.firstInputChannel() : null;
        if (!input || !input.sends)
            return;
        const auxSends = input.sends.auxSends;
        let match = -1;
        for (let j = 0; j < auxSends.count; ++j) {
            const send = auxSends.sendAt(j);
            if (send && send.busId === channel.busId) {
                match = j;
                break;
            }
        }
        if (match < 0)
            return;
        if (soloed) {
            channelContent.selectedAuxIndex = match;
            selectChannelBlock(StripBlockType.AuxBlock);
            channelContent.soloAssignedAuxesToFaders = true;
        } else if (channelContent.selectedAuxIndex === match) {
            clearSelectedChannelBlock();
        }
    }

    implicitWidth: metrics.stripWidth

    Loader {
        id: stripLoader
        objectName: "stripLoader"
        anchors.fill: parent
        active: delegate.channelType !== Kestrune.StripTypeSoft
        sourceComponent: {
            switch (delegate.channelType) {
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
            channel: delegate.channel
            equaliser: delegate.equaliser
            multiDynamics: delegate.multiDynamics
            keyedDynamics: delegate.keyedDynamics
            hideBlocks: delegate.hideBlocks
            faderTouched: delegate.faderTouched
            rotaryTouched: delegate.rotaryTouched

            AuxList {
                objectName: "auxList"
                model: delegate.sessionLoading || !delegate.sends ? null : delegate.sends.auxSends
                safeEnabled: delegate.sends ? delegate.sends.safeEnabledForAuxSends : false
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
            channel: delegate.channel
            equaliser: delegate.equaliser
            hideBlocks: delegate.hideBlocks
            faderTouched: delegate.faderTouched
            rotaryTouched: delegate.rotaryTouched

            AuxChannelMemberList {
                objectName: "memberList"
                model: delegate.channel ? delegate.channel.soloMembers : null
            }
        }
    }

    Component {
        id: busStrip
        AudioStrip {
            id: strip
            objectName: "audioStrip"
            channel: delegate.channel
            equaliser: delegate.equaliser
            multiDynamics: delegate.multiDynamics
            keyedDynamics: delegate.keyedDynamics
            hideBlocks: delegate.hideBlocks
            faderTouched: delegate.faderTouched
            rotaryTouched: delegate.rotaryTouched

            AuxChannelMemberList {
                objectName: "memberList"
                model: delegate.sessionLoading ? null : delegate.members
                showGainIndicator: delegate.channelType === Kestrune.StripTypeMatrix
                shades: strip.shades
                onClicked: strip.select()
            }
        }
    }

    Component {
        id: controlGroupStrip
        ControlGroupStrip {
            objectName: "controlGroupStrip"
            channel: delegate.channel
            hideBlocks: delegate.hideBlocks
        }
    }

    Timer {
        id: spillTimer
        objectName: "spillTimer"
        property bool open: false
        interval: 30
        onTriggered: enableCgSpill(delegate.channel, open)
    }

    Connections {
        target: delegate.isAux ? delegate.channel : null
        function onSoloEnabledChanged() {
            delegate.assignAuxToFaders(delegate.channel.soloEnabled);
        }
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
        sectionIndex: delegate.sectionIndex
        index: delegate.stripIndex
        active: delegate.controlsActive
        color: delegate.rotaryColor(delegate.rotaryTarget)
        onRotaryRotated: delegate.turnRotary(value)
        onPressedChanged: {
            if (pressed)
                delegate.pressRotary();
        }
        onTouchedChanged: {
            if (delegate.channel)
                delegate.channel.onRotaryTouched(touched);
        }
    }

    ButtonBinding {
        objectName: "muteButton"
        type: ButtonBinding.Mute
        connection: Surface.connection
        sectionIndex: delegate.sectionIndex
        index: delegate.stripIndex
        active: delegate.controlsActive
        onButtonPressed: {
            if (delegate.channel)
                delegate.channel.muteEnabled = !delegate.channel.muteEnabled;
        }
    }

    ButtonBinding {
        objectName: "soloButton"
        type: ButtonBinding.Solo
        connection: Surface.connection
        sectionIndex: delegate.sectionIndex
        index: delegate.stripIndex
        active: delegate.controlsActive
        onButtonPressed: delegate.pressSolo()
    }

    FaderBinding {
        id: gainFader
        objectName: "gainFader"
        type: FaderBinding.Fader
        connection: Surface.connection
        sectionIndex: delegate.sectionIndex
        index: delegate.stripIndex
        active: delegate.controlsActive && (delegate.faderTarget === StripBlockType.OutputBlock || !delegate.isInput)
        conversionMode: ResponseCurve.Default
        mode: delegate.faderMode
        value: delegate.channel ? delegate.channel.faderGain : -150
        touchTarget: delegate.channel
        lock.enabled: delegate.channel !== null
                      && (delegate.channel.gangLock
                          || (delegate.isControlGroup && delegate.channel.controlMode === ControlGroupMode.MuteGroup))
        lock.value: delegate.channel ? delegate.channel.faderGain : -150
        onFaderMoved: function (moved) {
            if (delegate.channel)
                delegate.channel.faderGain = moved;
        }
    }

    FaderBinding {
        id: auxFader
        objectName: "auxFader"
        type: FaderBinding.Fader
        connection: Surface.connection
        sectionIndex: delegate.sectionIndex
        index: delegate.stripIndex
        active: delegate.controlsActive && !gainFader.active && delegate.isInput
                && delegate.faderTarget === StripBlockType.AuxBlock
        conversionMode: ResponseCurve.Default
        mode: delegate.faderMode
        value: delegate.selectedSend ? delegate.selectedSend.level : -150
        touchTarget: delegate.selectedSend
        onFaderMoved: function (moved) {
            if (delegate.selectedSend)
                delegate.selectedSend.level = moved;
        }
        onFaderTouched: function (state) {
            if (delegate.selectedSend)
                delegate.selectedSend.onFaderTouched(state);
        }
    }

    FaderBinding {
        id: weightFader
        objectName: "weightFader"
        readonly property QtObject channelAutomixer: delegate.isInput ? delegate.channel.channelAutomixer : null
        type: FaderBinding.Fader
        connection: Surface.connection
        sectionIndex: delegate.sectionIndex
        index: delegate.stripIndex
        active: delegate.controlsActive && !gainFader.active && delegate.isInput
                && delegate.faderTarget === StripBlockType.AmmBlock
        conversionMode: ResponseCurve.AmmWeight
        mode: delegate.faderMode
        value: channelAutomixer ? channelAutomixer.automixerWeight : -150
        touchTarget: channelAutomixer
        onFaderMoved: function (moved) {
            if (channelAutomixer)
                channelAutomixer.automixerWeight = moved;
        }
        onFaderTouched: function (state) {
            if (delegate.channel)
                delegate.channel.onFaderTouched(state);
        }
    }

    LedBinding {
        objectName: "muteLed"
        type: LedBinding.MuteButton
        connection: Surface.connection
        sectionIndex: delegate.sectionIndex
        index: delegate.stripIndex
        active: delegate.controlsActive
        on: delegate.channel ? delegate.channel.muteEnabled : false
        flash.enabled: delegate.isControlGroup && delegate.channel.cgPartialMuteEnabled
        flash.interval: metrics.slowTime * 2
    }

    LedBinding {
        objectName: "soloLed"
        type: LedBinding.SoloButton
        connection: Surface.connection
        sectionIndex: delegate.sectionIndex
        index: delegate.stripIndex
        active: delegate.controlsActive
        on: delegate.channel ? delegate.channel.soloEnabled : false
    }
}
