import QtQuick 2.15
import Quorvel.Worksurface 1.0
import kestrune 1.0

// The work-surface strip controls of one position of the console overview and the channel
// picker: the under-screen rotary pans an input channel (a press toggles the balance), the
// mute and solo buttons toggle the channel's mute and solo and their LEDs follow them, and the
// fader follows and sets the channel's fader gain. Everything is bound only while `bound`.
QtObject {
    id: bindings

    property QtObject channel: null
    property bool bound: false
    property bool shown: true
    property int sectionIndex: 0
    property int index: 0

    readonly property bool isInput: !!channel && channel.type === Kestrune.StripTypeInput
    readonly property bool isControlGroup: !!channel && channel.type === Kestrune.StripTypeControlGroup
    readonly property bool active: bound && !!channel

    readonly property RotaryBinding rotary: RotaryBinding {
        objectName: "positionRotary"
        type: RotaryBinding.UnderScreen
        connection: Surface.connection
        sectionIndex: bindings.sectionIndex
        index: bindings.index
        active: bindings.active && bindings.isInput
        color: bindings.isInput ? colors.inputChannel : "black"
        onRotaryRotated: {
            if (bindings.isInput)
                bindings.channel.output.pan.balance += value;
        }
        onPressedChanged: {
            if (pressed && bindings.isInput)
                bindings.channel.output.pan.toggleBalance();
        }
    }

    readonly property ButtonBinding muteButton: ButtonBinding {
        objectName: "positionMuteButton"
        type: ButtonBinding.Mute
        connection: Surface.connection
        sectionIndex: bindings.sectionIndex
        index: bindings.index
        active: bindings.active
        onButtonPressed: bindings.channel.muteEnabled = !bindings.channel.muteEnabled
    }

    readonly property ButtonBinding soloButton: ButtonBinding {
        objectName: "positionSoloButton"
        type: ButtonBinding.Solo
        connection: Surface.connection
        sectionIndex: bindings.sectionIndex
        index: bindings.index
        active: bindings.active
        onButtonPressed: bindings.channel.soloEnabled = !bindings.channel.soloEnabled
    }

    readonly property LedBinding muteLed: LedBinding {
        objectName: "positionMuteLed"
        type: LedBinding.MuteButton
        connection: Surface.connection
        sectionIndex: bindings.sectionIndex
        index: bindings.index
        active: bindings.active
        on: bindings.active && bindings.channel.muteEnabled
        flash.enabled: bindings.isControlGroup && bindings.channel.cgPartialMuteEnabled
        flash.interval: metrics.slowTime * 2
    }

    readonly property LedBinding soloLed: LedBinding {
        objectName: "positionSoloLed"
        type: LedBinding.SoloButton
        connection: Surface.connection
        sectionIndex: bindings.sectionIndex
        index: bindings.index
        active: bindings.active
        on: bindings.active && bindings.channel.soloEnabled
    }

    readonly property FaderBinding fader: FaderBinding {
        objectName: "positionFader"
        type: FaderBinding.Fader
        connection: Surface.connection
        sectionIndex: bindings.sectionIndex
        index: bindings.index
        active: bindings.active
        mode: settings.faderMode === ConsoleSettings.Free ? FaderBinding.Free : FaderBinding.Protected
        value: bindings.active && bindings.shown ? bindings.channel.faderGain : -150
        lock.enabled: bindings.active && (bindings.channel.gangLock
                                          || (bindings.isControlGroup
                                              && bindings.channel.controlMode === ControlGroupMode.MuteGroup))
        lock.value: bindings.active ? bindings.channel.faderGain : -150
        touchTarget: bindings.channel
        onFaderMoved: {
            if (bindings.active)
                bindings.channel.faderGain = value;
        }
    }
}
