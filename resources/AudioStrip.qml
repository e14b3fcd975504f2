import QtQuick 2.15
import kestrune 1.0

// The strip of an input, bus, master, matrix or solo channel: input, equaliser and dynamics
// blocks at the top, the strip's own list (aux sends or members) in the middle, then the
// automixer block of an input strip while a mixer is on, and the output block at the bottom.
// Clicks select the strip and open a block's page; press and hold puts a block on the
// surface controls.
ChannelStrip {
    id: strip

    property QtObject equaliser: null
    property QtObject multiDynamics: null
    property QtObject keyedDynamics: null
    property bool hideBlocks: false
    // The position's fader or rotary is touched.
    property bool faderTouched: false
    property bool rotaryTouched: false
    // The strip's list: aux sends or members.
    default property alias content: container.data

    readonly property int channelType: channel ? channel.type : Kestrune.StripTypeEmpty
    readonly property bool isInput: channelType === Kestrune.StripTypeInput
    readonly property bool isSolo: channelType === Kestrune.StripTypeSolo
    readonly property QtObject safes: channel ? channel.safes : null
    readonly property QtObject automixerObject: channel && isInput ? channel.channelAutomixer : null
    readonly property bool mixerOn: isInput && automixer !== null && automixer !== undefined
                                    && (automixer.mixerAEnabled || automixer.mixerBEnabled)
    readonly property int selectedBlock: channelContent.selectedBlockType
    readonly property QtObject keyedSideChain: keyedDynamics ? keyedDynamics.sideChain : null

    function select() {
        uiModel.selectChannel(strip.channel);
        strip.selected();
    }

    implicitWidth: metrics.stripWidth

    // Covers an equaliser curve that runs out of its block, without clipping it.
    Rectangle {
        objectName: "eqBackground"
        visible: eqBlock.visible
        anchors.left: parent.left
        anchors.right: parent.right
        y: eqBlock.y - metrics.stripBlockSpacing
        height: eqBlock.height + 2 * metrics.stripBlockSpacing
        color: colors.background
    }

    EQBlock {
        id: eqBlock
        objectName: "eqBlock"
        visible: !strip.hideBlocks
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: inputBlock.bottom
        anchors.topMargin: metrics.stripBlockSpacing
        height: metrics.stripBlockHeightLarge
        eqObject: strip.equaliser
        eqDynOrderSwapped: strip.channel ? strip.channel.eqDynOrder === Channel.DynamicsFirst : false
        eqSafe: strip.safes ? strip.safes.equaliserSafeEnabled : false
        passBandSafe: strip.safes ? strip.safes.filtersSafeEnabled : false
        shades: strip.shades
        selected: strip.isSelected
        overrideColor: colors.eqBlock
        showOverrideColor: strip.selectedBlock === StripBlockType.EQBlock
        onClicked: {
            if (mouse.button === Qt.RightButton) {
                if (strip.equaliser)
                    strip.equaliser.enabled = !strip.equaliser.enabled;
                return;
            }
            strip.select();
            openEqView();
        }
        onPressAndHold: selectChannelBlock(StripBlockType.EQBlock)
    }

    // Drawn above the equaliser block, whose curve may run beneath it.
    InputBlock {
        id: inputBlock
        objectName: "inputBlock"
        visible: !strip.hideBlocks
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: metrics.stripBlockHeightLarge
        channel: strip.channel
        titleColor: outputBlock.currentColor
        socketPropertiesSafe: strip.isInput && strip.channel.socketPropertiesScope
                              ? strip.channel.socketPropertiesScope.enabled : false
        inputRouteSafe: strip.isInput && strip.safes ? strip.safes.inputRouteSafeEnabled : false
        trimSafe: strip.safes ? strip.safes.trimSafeEnabled : false
        delaySafe: strip.safes ? strip.safes.delaySafeEnabled : false
        shades: strip.shades
        selected: strip.isSelected
        overrideColor: colors.inputBlock
        showOverrideColor: strip.selectedBlock === StripBlockType.InputBlock
        onClicked: {
            strip.select();
            openChannelSetupView();
        }
        onPressAndHold: selectChannelBlock(StripBlockType.InputBlock)
    }

    Dynamics1Block {
        id: dynamics1Block
        objectName: "dynamics1Block"
        visible: !strip.hideBlocks && !strip.isSolo
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: eqBlock.bottom
        anchors.topMargin: metrics.stripBlockSpacing
        height: strip.isSolo ? 0 : metrics.stripBlockHeightSmall
        multiDynamics: strip.isSolo ? null : strip.multiDynamics
        shades: strip.shades
        selected: strip.isSelected
        overrideColor: colors.dyn1Block
        showOverrideColor: strip.selectedBlock === StripBlockType.Dynamics1Block
        onClicked: {
            if (mouse.button === Qt.RightButton) {
                if (strip.multiDynamics)
                    strip.multiDynamics.enabled = !strip.multiDynamics.enabled;
                return;
            }
            strip.select();
            openMultiDynamicsView();
        }
        onPressAndHold: selectChannelBlock(StripBlockType.Dynamics1Block)
    }

    Dynamics2Block {
        id: dynamics2Block
        objectName: "dynamics2Block"
        visible: !strip.hideBlocks && !strip.isSolo
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: dynamics1Block.bottom
        anchors.topMargin: metrics.stripBlockSpacing
        height: strip.isSolo ? 0 : metrics.stripBlockHeightSmall
        keyedDynamics: strip.isSolo ? null : strip.keyedDynamics
        inputMeter: {
            const sideChain = strip.keyedSideChain;
            if (sideChain && sideChain.isRouted && strip.keyedDynamics.sideChainEnabled)
                return sideChain.meter;
            return dynamics1Block.inputMeter;
        }
        shades: strip.shades
        selected: strip.isSelected
        overrideColor: colors.dyn2Block
        showOverrideColor: strip.selectedBlock === StripBlockType.Dynamics2Block
        onClicked: {
            if (mouse.button === Qt.RightButton) {
                if (strip.keyedDynamics)
                    strip.keyedDynamics.enabled = !strip.keyedDynamics.enabled;
                return;
            }
            strip.select();
            openKeyedDynamicsView();
        }
        onPressAndHold: selectChannelBlock(StripBlockType.Dynamics2Block)
    }

    Item {
        id: container
        objectName: "stripContainer"
        visible: !strip.hideBlocks
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: strip.isSolo ? eqBlock.bottom : dynamics2Block.bottom
        anchors.topMargin: metrics.stripBlockSpacing
        anchors.bottom: ammBlock.top
        anchors.bottomMargin: metrics.stripBlockSpacing

        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i) {
                children[i].width = Qt.binding(function () { return container.width; });
                children[i].height = Qt.binding(function () { return container.height; });
            }
        }
    }

    AutoMixerBlock {
        id: ammBlock
        objectName: "ammBlock"
        visible: strip.mixerOn
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: outputBlock.top
        anchors.bottomMargin: visible ? metrics.stripBlockSpacing : 0
        height: visible ? metrics.stripBlockHeightSmall : 0
        automixer: strip.automixerObject
        weight: strip.automixerObject ? strip.automixerObject.automixerWeight : 0
        ammMode: strip.automixerObject ? strip.automixerObject.automixerMode : ChannelAutoMixer.MixerOff
        meterModel: strip.automixerObject ? strip.automixerObject.shareMeter : null
        ammActive: strip.automixerObject ? strip.automixerObject.active : false
        shades: colors.ammBlockColors
        selected: strip.isSelected
        overrideColor: colors.automixGroupA
        showOverrideColor: strip.selectedBlock === StripBlockType.AmmBlock || strip.isSelected
        onClicked: {
            strip.select();
            openChannelAutoMixView();
        }
        onPressAndHold: selectChannelBlock(StripBlockType.AmmBlock)
    }

    OutputBlock {
        id: outputBlock
        objectName: "outputBlock"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: metrics.stripBlockHeightLarge
        channel: strip.channel
        faderSafe: strip.safes ? strip.safes.faderSafeEnabled : false
        muteSafe: strip.safes ? strip.safes.muteSafeEnabled : false
        panSafe: strip.safes ? strip.safes.panSafeEnabled : false
        showPanner: strip.isInput
        showPannerValue: strip.rotaryTouched && strip.selectedBlock === StripBlockType.OutputBlock
        hasBusAssigns: strip.channel && strip.channel.sends ? strip.channel.sends.hasBusAssigns : false
        active: strip.faderTouched || strip.rotaryTouched
        selected: strip.isSelected
        shades: {
            if (strip.isInput && channelContent.faderControlTarget === StripBlockType.AuxBlock)
                return colors.selectedColors(Kestrune.StripTypeAux);
            if (strip.isInput && channelContent.faderControlTarget === StripBlockType.AmmBlock)
                return colors.ammBlockColors;
            return strip.shades;
        }
        onPressed: {
            if (strip.isSelected)
                clearSelectedChannelBlock();
            else
                strip.select();
        }
        onPressAndHold: clearSelectedChannelBlock()
    }
}
