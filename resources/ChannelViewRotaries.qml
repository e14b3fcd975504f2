import QtQuick 2.15
import Quorvel.Worksurface 1.0
import kestrune 1.0
import "StripRotarySteps.js" as Steps

// The six side rotaries of the master section on the selected channel: input gain (or
// trim), high-pass frequency, first and keyed dynamics thresholds, and the balance and level
// of the selected aux send. A rotary's ring is lit while its target exists on the channel.
Item {
    id: rotaries

    // The channel view is on top and the surface takes input.
    property bool bound: true
    property QtObject channel: uiModel.currentSelection

    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool isSolo: channelType === Kestrune.StripTypeSolo
    readonly property bool isControlGroup: channelType === Kestrune.StripTypeControlGroup
    readonly property bool isInput: channelType === Kestrune.StripTypeInput
    readonly property bool active: bound && channel !== null
    readonly property QtObject equaliser: channel ? channel.eq : null
    readonly property QtObject multiDynamics: channel ? channel.multiDynamics : null
    readonly property QtObject keyedDynamics: channel ? channel.keyedDynamics : null
    readonly property QtObject tapTempo: uiModel.session.globalTapTempoControl
    readonly property bool tapTempoOn: !!tapTempo && tapTempo.enabled
    // The aux send of the selected input channel at the window's selected aux index.
    readonly property QtObject selectedSend: {
        if (!isInput || channelContent.selectedAuxIndex < 0 || !channel.sends)
            return null;
        const sends = channel.sends.auxSends;
        return sends ? sends.sendAt(channelContent.selectedAuxIndex) : null;
    }
    readonly property bool stereoSend: !!selectedSend && selectedSend.isStereo

    function ring(lit, color) {
        return lit ? color : "black";
    }

    RotaryBinding {
        id: gainRotary
        objectName: "sideRotary0"
        type: RotaryBinding.SideRotary
        connection: Surface.connection
        sectionIndex: Surface.masterSectionIndex
        index: 0
        active: rotaries.active && !rotaries.isControlGroup && !rotaries.isSolo
        color: rotaries.ring(!!rotaries.channel && !!rotaries.channel.input && !rotaries.isSolo, colors.inputBlockLed)
        onRotaryRotated: Steps.turnInputGain(rotaries.channel, value, pressed)
    }

    RotaryBinding {
        objectName: "sideRotary1"
        type: RotaryBinding.SideRotary
        connection: Surface.connection
        sectionIndex: Surface.masterSectionIndex
        index: 1
        active: rotaries.active
        color: rotaries.ring(!!rotaries.equaliser, colors.eqBlockLed)
        onRotaryRotated: Steps.turnHighPass(rotaries.equaliser, value)
        onPressedChanged: {
            if (pressed)
                Steps.toggleHighPass(rotaries.equaliser);
        }
    }

    RotaryBinding {
        objectName: "sideRotary2"
        type: RotaryBinding.SideRotary
        connection: Surface.connection
        sectionIndex: Surface.masterSectionIndex
        index: 2
        active: rotaries.active
        color: rotaries.ring(!!rotaries.multiDynamics && !rotaries.isSolo, colors.dyn1BlockLed)
        onRotaryRotated: Steps.turnDynamicsThreshold(rotaries.multiDynamics, value)
        onPressedChanged: {
            if (pressed)
                Steps.toggleEnabled(rotaries.multiDynamics);
        }
    }

    RotaryBinding {
        objectName: "sideRotary3"
        type: RotaryBinding.SideRotary
        connection: Surface.connection
        sectionIndex: Surface.masterSectionIndex
        index: 3
        active: rotaries.active
        color: rotaries.ring(!!rotaries.keyedDynamics && !rotaries.isSolo, colors.dyn2BlockLed)
        onRotaryRotated: Steps.turnKeyedThreshold(rotaries.keyedDynamics, value)
        onPressedChanged: {
            if (pressed)
                Steps.toggleEnabled(rotaries.keyedDynamics);
        }
    }

    RotaryBinding {
        objectName: "sideRotary4"
        type: RotaryBinding.SideRotary
        connection: Surface.connection
        sectionIndex: Surface.masterSectionIndex
        index: 4
        active: rotaries.active
        color: rotaries.ring(rotaries.stereoSend, colors.auxBlockLed)
        onRotaryRotated: {
            if (rotaries.stereoSend)
                rotaries.selectedSend.pan.balance = rotaries.selectedSend.pan.balance + value;
        }
        onPressedChanged: {
            if (pressed && rotaries.stereoSend)
                rotaries.selectedSend.pan.toggleBalance();
        }
    }

    // The sixth rotary is the global tap-tempo key while the global tap tempo is on.
    RotaryBinding {
        objectName: "sideRotary5"
        type: RotaryBinding.SideRotary
        connection: Surface.connection
        sectionIndex: Surface.masterSectionIndex
        index: 5
        active: rotaries.active && !rotaries.tapTempoOn
        color: rotaries.ring(!!rotaries.selectedSend, colors.auxBlockLed)
        onRotaryRotated: Steps.stepSendLevel(rotaries.selectedSend, value, ResponseCurve, ResponseCurve.Default)
        onPressedChanged: {
            if (pressed)
                Steps.toggleEnabled(rotaries.selectedSend);
        }
    }
}
