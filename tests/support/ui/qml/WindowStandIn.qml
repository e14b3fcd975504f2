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
        property var selectedAux: null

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

    // The main channel view as the overview and the pickers reach it: its current layer, and
    // the scroll to a channel, noted in the view stack.
    property QtObject channelView: QtObject {
        property int currentLayerIndex: 0
        property bool spillSetShown: false

        function positionViewAtChannel(channel) {
            viewStack.note("positionViewAtChannel " + (channel ? channel.name : ""));
        }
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

    // The selected block as the window also names it, the meter preferences and a screen
    // shot, noted.
    readonly property int selectedBlock: channelContent.selectedBlockType

    function openMeterPreferences() {
        viewStack.note("openMeterPreferences");
    }

    function takeScreenShot() {
        viewStack.note("takeScreenShot");
        return "";
    }

    // The page openers note themselves in the test's view stack.
    function openInputProcessingView() {
        viewStack.note("openInputProcessingView");
    }

    function openMultiDynamicsView() {
        viewStack.note("openMultiDynamicsView");
    }

    // The last options a view opened the presets view with.
    property var presetsViewOptions: null

    function openPresetsView(options) {
        presetsViewOptions = options;
        viewStack.note("openPresetsView");
    }

    // The channel picker a view opened last, whose signals a test sends.
    property QtObject channelPicker: null
    property Component channelPickerStandIn: QtObject {
        property var selectedChannels: []
        property var excludedChannels: []
        property var excludedChannelTypes: []
        property var activeItem: null
        property bool emptySelectionAllowed: false
        property int maximumCount: -1
        property string infoText

        signal itemPicked(var item)
        signal itemRemoved(var item)
        signal selectionDone()
        signal closeView()
    }

    function openChannelPicker(selected, excludedChannels, excludedTypes, activeItem, emptyAllowed, maximum, infoText) {
        viewStack.note("openChannelPicker");
        channelPicker = channelPickerStandIn.createObject(window, {
            selectedChannels: selected,
            excludedChannels: excludedChannels,
            excludedChannelTypes: excludedTypes,
            activeItem: activeItem,
            emptySelectionAllowed: emptyAllowed,
            maximumCount: maximum,
            infoText: infoText
        });
        return channelPicker;
    }

    // The control-group spill: shown or not, and which group's (uiModel.cgSpillModel).
    property bool showCGSpill: false
    // The name of the spilled control group, shown by the top bar's "Close %1 Spill".
    property string cgSpillName: ""

    function enableCgSpill(group, open) {
        viewStack.note(open ? "enableCgSpill(true)" : "enableCgSpill(false)");
        showCGSpill = open;
        cgSpillName = open && group ? group.name : "";
        uiModel.cgSpillModel = open && group ? group.spillSelection : null;
    }

    function toggleCgSpill(group) {
        viewStack.note("toggleCgSpill");
        enableCgSpill(group, !(showCGSpill && group && uiModel.cgSpillModel === group.spillSelection));
    }

    function openChannelAutoMixView() {
        viewStack.note("openChannelAutoMixView");
    }

    function openEqView() {
        viewStack.note("openEqView");
    }

    function openChannelSetupView() {
        viewStack.note("openChannelSetupView");
    }
    function openEqOrPassbandView() {
        viewStack.note("openEqOrPassbandView");
    }

    function openKeyedDynamicsView() {
        viewStack.note("openKeyedDynamicsView");
    }

    function openChannelSafeSetupView() {
        viewStack.note("openChannelSafeSetupView");
    }

    function openAutoMixerView() {
        viewStack.note("openAutoMixerView");
    }

    // The routing page is noted as the view stack would open it, with its initial properties;
    // the view the test stack hands back is the opened one.
    function openIORoutingView(title, properties) {
        return viewStack.openView("IORoutingView.qml", title, properties, false);
    }

    // What the top bar and the macros ask of the window, noted in the view stack: the overview
    // and the spill set shown or hidden, the main menu, closing every open view, the surface
    // lock and a short indicator in the middle of the master screen.
    property bool showOverview: false
    property bool showSpillSet: false

    function toggleOverview() {
        showOverview = !showOverview;
        viewStack.note("toggleOverview");
    }

    function toggleSpillSet() {
        showSpillSet = !showSpillSet;
        viewStack.note("toggleSpillSet");
    }

    function openMainMenu() {
        viewStack.note("openMainMenu");
    }

    function closeAllViews() {
        viewStack.note("closeAllViews");
    }

    function lockConsole() {
        viewStack.note("lockConsole");
    }

    function showIndicator(text, subText) {
        viewStack.note("showIndicator " + text + " / " + subText);
    }

    // The scene-wide monitor of preset imports and exports.
    property FileOperationMonitor globalFileOperationMonitor: FileOperationMonitor {}

    // What the session load indicator asks of the window once it has faded out.
    function preloadViews() {
        viewStack.note("preloadViews");
    }
}
