import QtQml 2.15
import kestrune 1.0

// What the views read of the program's main window, made the context object of the scene
// tests' root context: the shared selection state "channelContent" and the window functions
// that change it.
QtObject {
    id: window

    readonly property QtObject preferences: uiModel.session.preferences

    property QtObject channelContent: QtObject {
        property int selectedBlockType: StripBlockType.OutputBlock
        property int selectedAuxIndex: -1
        property bool soloAssignedAuxesToFaders: false
        property bool pressAndHoldAssignedAuxesToRotaries: false
        property real auxListY: 0

        readonly property int faderControlTarget: {
            const auxesToFaders = window.preferences.auxesToFadersEnabled;
            if ((selectedBlockType === StripBlockType.AuxBlock && auxesToFaders && !pressAndHoldAssignedAuxesToRotaries)
                    || (auxesToFaders && soloAssignedAuxesToFaders))
                return StripBlockType.AuxBlock;
            if (selectedBlockType === StripBlockType.AmmBlock && window.preferences.automixerWeightsOnFaders)
                return StripBlockType.AmmBlock;
            return StripBlockType.OutputBlock;
        }
        readonly property int rotaryControlTarget: selectedBlockType === StripBlockType.AmmBlock
                                                   && window.preferences.automixerWeightsOnFaders
                                                   ? StripBlockType.OutputBlock : selectedBlockType
    }

    function selectChannelBlock(blockType) {
        if (blockType !== StripBlockType.AuxBlock) {
            channelContent.selectedAuxIndex = -1;
            channelContent.soloAssignedAuxesToFaders = false;
            channelContent.pressAndHoldAssignedAuxesToRotaries = false;
        }
        channelContent.selectedBlockType = blockType;
    }

    function clearSelectedChannelBlock() {
        channelContent.soloAssignedAuxesToFaders = false;
        channelContent.pressAndHoldAssignedAuxesToRotaries = false;
        channelContent.selectedBlockType = StripBlockType.OutputBlock;
        channelContent.selectedAuxIndex = -1;
    }

    // The page openers note themselves in the test's view stack.
    function openInputProcessingView() {
        viewStack.note("openInputProcessingView");
    }
}
