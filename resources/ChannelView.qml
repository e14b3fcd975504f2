import QtQuick 2.15
import QtQml 2.15
import Quorvel.Worksurface 1.0
import kestrune 1.0

// The main view of the console: the banks of the bank list as layers of screens full of
// strips, the master bank on the last screen, the spill set and a spilled control group over
// them, and the work-surface controls of what is on screen. A layer holds one bank per screen,
// one screen fewer while a master bank is set; screen n of a layer is work-surface section n
// and the last screen is the master section.
Item {
    id: channelView

    // Set by the window: whether the channel view is the top view, and the surface's state.
    property bool isTopView: true
    property bool surfaceDimmed: false
    property bool surfaceDisabled: false
    // The spill set (the pinned channels) over the right end of the last screen.
    property bool spillSetShown: false

    property int currentLayerIndex: 0
    property int previousLayerIndex: 0
    // The bank rows kept visible: the current layer's, and during a scroll both layers'.
    // They follow the layers showLayers chose and the banks a layer holds.
    readonly property int minVisibleIndex: _firstShownLayer * visibleBankCount
    readonly property int maxVisibleIndex: (_lastShownLayer + 1) * visibleBankCount - 1

    readonly property QtObject preferences: uiModel.session.preferences
    readonly property int numberOfScreens: Math.max(1, settings.numberOfScreens)
    readonly property int channelsPerBank: settings.channelsPerBank
    readonly property real screenWidth: settings.screenWidth
    readonly property int masterScreen: numberOfScreens - 1
    readonly property QtObject masterBank: uiModel.masterBank
    readonly property bool hasMasterBank: !!masterBank
    readonly property int visibleBankCount: Math.max(1, numberOfScreens - (hasMasterBank ? 1 : 0))
    readonly property int bankCount: uiModel.banks.count
    readonly property int layerCount: Math.max(1, Math.ceil(bankCount / visibleBankCount))
    readonly property int pinnedCount: uiModel.pinnedChannels.length
    readonly property bool cgSpillShown: showCGSpill && !!uiModel.cgSpillModel
    // The spill's screen counted from the master screen, at most the first screen.
    readonly property int cgSpillScreen: masterScreen - Math.min(Math.max(0, preferences.cgSpillPosition), masterScreen)
    readonly property bool sessionLoading: uiModel.session.sessionLoading
    // The surface's strips may act.
    readonly property bool surfaceTakesInput: !surfaceDimmed && !surfaceDisabled
    // While a session loads, the surface is dimmed or calibrates, the layer goes back to the
    // first and the navigation buttons of the surface rest.
    readonly property bool surfaceBusy: sessionLoading || surfaceDimmed || Surface.isCalibrating
    readonly property bool navigationButtonsActive: !surfaceBusy && !surfaceDisabled
    readonly property QtObject tapTempo: uiModel.session.globalTapTempoControl
    readonly property bool layerScrolling: layerScroll.running

    // A second layer change within this time jumps instead of scrolling.
    readonly property int quickLayerChangeMs: 150
    readonly property int layerScrollMs: 250

    // The surface's overview button asks the window for the overview.
    signal overviewRequested()

    property int _layerShown: 0
    property int _firstShownLayer: 0
    property int _lastShownLayer: 0
    property int _scrollLayer: 0
    property double _lastLayerChange: 0
    property bool _jump: false

    // Shows the bank of the channel: its layer becomes the current one. The master bank and
    // the unassigned channels are on no layer.
    function positionViewAtChannel(channel) {
        if (!channel)
            return;
        const row = uiModel.banks.bankIndexOfChannel(channel);
        if (row >= 0)
            currentLayerIndex = Math.floor(row / visibleBankCount);
    }

    function changeLayer(step) {
        currentLayerIndex = Math.max(0, Math.min(layerCount - 1, currentLayerIndex + step));
    }

    function jumpToLayer(layer) {
        layerScroll.complete();
        _jump = true;
        currentLayerIndex = layer;
        _jump = false;
        settle();
    }

    function toggleSpillSet() {
        spillSetShown = !spillSetShown && pinnedCount > 0;
    }

    function showLayers(first, last) {
        _firstShownLayer = first;
        _lastShownLayer = last;
    }

    function layerY(layer) {
        return layer * bankGrid.height;
    }

    // Only the current layer, with the grid on its first row.
    function settle() {
        if (layerScroll.running)
            return;
        showLayers(currentLayerIndex, currentLayerIndex);
        bankGrid.contentY = layerY(currentLayerIndex);
    }

    // Whether the surface strip of a screen's position belongs to what is drawn there: not
    // while a spilled group covers the screen, nor under the spill set.
    function stripBound(screen, position) {
        if (!surfaceTakesInput)
            return false;
        if (cgSpillShown && screen === cgSpillScreen)
            return false;
        return !(spillSetShown && screen === masterScreen && position >= channelsPerBank - pinnedCount);
    }

    function dropAmmSelection() {
        if (!automixer.mixerAEnabled && !automixer.mixerBEnabled
                && channelContent.selectedBlockType === StripBlockType.AmmBlock)
            clearSelectedChannelBlock();
    }

    function applySurfaceBusy() {
        if (tapTempo)
            tapTempo.ledFlashingEnabled = !surfaceBusy;
        if (surfaceBusy)
            jumpToLayer(0);
    }

    implicitWidth: numberOfScreens * screenWidth
    implicitHeight: settings.screenHeight

    onCurrentLayerIndexChanged: {
        previousLayerIndex = _layerShown;
        _layerShown = currentLayerIndex;
        layerIndicator.show();
        const now = Date.now();
        const quick = now - _lastLayerChange < quickLayerChangeMs;
        _lastLayerChange = now;
        // A running scroll ends first.
        layerScroll.complete();
        if (_jump || quick || !visible || !preferences.animateLayerChange) {
            settle();
            return;
        }
        showLayers(Math.min(previousLayerIndex, currentLayerIndex), Math.max(previousLayerIndex, currentLayerIndex));
        _scrollLayer = currentLayerIndex;
        layerScroll.from = bankGrid.contentY;
        layerScroll.to = layerY(currentLayerIndex);
        layerScroll.start();
    }
    onLayerCountChanged: {
        if (currentLayerIndex >= layerCount)
            jumpToLayer(layerCount - 1);
    }
    onVisibleBankCountChanged: settle()
    onSurfaceBusyChanged: applySurfaceBusy()
    onPinnedCountChanged: {
        if (pinnedCount === 0)
            spillSetShown = false;
    }
    Component.onCompleted: {
        if (surfaceBusy)
            applySurfaceBusy();
        settle();
    }

    // One strip position: the strip delegate over a row of a bank or channel model.
    component StripPosition: ChannelDelegate {
        property QtObject roles: null
        function role(name) {
            return roles && roles[name] ? roles[name] : null;
        }
        width: metrics.stripWidth
        height: parent ? parent.height : 0
        channel: role("channel")
        sends: role("sends")
        members: role("members")
        equaliser: role("equaliser")
        multiDynamics: role("multiDynamics")
        keyedDynamics: role("keyedDynamics")
    }

    // The banks, one screen wide and one view high each, a layer to a grid row; the grid is
    // moved by its content position.
    Item {
        id: bankGrid
        objectName: "bankGrid"

        property real contentY: 0

        width: channelView.visibleBankCount * channelView.screenWidth
        height: channelView.height
        clip: true
        onHeightChanged: channelView.settle()

        Repeater {
            model: uiModel.banks

            Item {
                id: bankRow
                objectName: "bankRow"

                readonly property QtObject bankObject: model.bank
                readonly property int rowLayer: Math.floor(index / channelView.visibleBankCount)
                readonly property int screen: index - rowLayer * channelView.visibleBankCount
                readonly property bool onCurrentLayer: rowLayer === channelView.currentLayerIndex
                readonly property bool shown: index >= channelView.minVisibleIndex && index <= channelView.maxVisibleIndex
                // The strips are made when the row is first shown, in the same pass, and
                // then kept: a layer nobody looked at costs neither start-up time nor memory.
                property bool stripsMade: false

                x: screen * channelView.screenWidth
                y: rowLayer * bankGrid.height - bankGrid.contentY
                width: channelView.screenWidth
                height: bankGrid.height
                visible: shown
                onShownChanged: {
                    if (shown)
                        stripsMade = true;
                }
                Component.onCompleted: {
                    if (shown)
                        stripsMade = true;
                }

                Loader {
                    objectName: "bankStrips"
                    anchors.fill: parent
                    active: bankRow.shown || bankRow.stripsMade
                    sourceComponent: Row {
                        Repeater {
                            model: bankRow.bankObject

                            StripPosition {
                                objectName: "bankStrip"
                                roles: model
                                sectionIndex: bankRow.screen
                                stripIndex: index
                                bindingsActive: bankRow.onCurrentLayer && channelView.stripBound(bankRow.screen, index)
                            }
                        }
                    }
                }

                // What a strip does for a channel that is not on screen, until the strips are made.
                Instantiator {
                    model: bankRow.shown || bankRow.stripsMade ? null : bankRow.bankObject
                    // An empty position has no channel.
                    delegate: AuxSoloAssignment {
                        channel: model.channel || null
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: layerScroll
        objectName: "layerScroll"
        target: bankGrid
        property: "contentY"
        duration: channelView.layerScrollMs
        easing.type: Easing.OutCubic
        onRunningChanged: {
            if (!running)
                channelView.showLayers(channelView._scrollLayer, channelView._scrollLayer);
        }
    }

    Row {
        id: masterBankRow
        objectName: "masterBankRow"
        x: channelView.masterScreen * channelView.screenWidth
        width: channelView.screenWidth
        height: channelView.height
        visible: channelView.hasMasterBank && channelView.isTopView

        Repeater {
            model: masterBankRow.visible ? channelView.masterBank : null

            StripPosition {
                objectName: "masterStrip"
                roles: model
                sectionIndex: channelView.masterScreen
                stripIndex: index
                bindingsActive: channelView.stripBound(channelView.masterScreen, index)
            }
        }
    }

    Rectangle {
        id: spillSet
        objectName: "spillSet"
        x: (channelView.masterScreen + 1) * channelView.screenWidth - width
        width: channelView.pinnedCount * metrics.stripWidth
        height: channelView.height
        visible: channelView.spillSetShown && channelView.pinnedCount > 0
        color: colors.background

        Row {
            anchors.fill: parent

            Repeater {
                model: spillSet.visible ? uiModel.pinnedChannels : null

                StripPosition {
                    objectName: "spillSetStrip"
                    roles: model
                    sectionIndex: channelView.masterScreen
                    stripIndex: channelView.channelsPerBank - channelView.pinnedCount + index
                    bindingsActive: channelView.surfaceTakesInput
                                    && !(channelView.cgSpillShown && channelView.cgSpillScreen === channelView.masterScreen)
                }
            }
        }
    }

    Rectangle {
        id: cgSpill
        objectName: "cgSpill"
        x: channelView.cgSpillScreen * channelView.screenWidth
        width: channelView.screenWidth
        height: channelView.height
        visible: channelView.cgSpillShown
        color: colors.background
        clip: true

        // Taps beside the members do not reach the strips below.
        MouseArea {
            anchors.fill: parent
        }

        Row {
            anchors.fill: parent

            Repeater {
                model: cgSpill.visible ? uiModel.cgSpillModel : null

                StripPosition {
                    objectName: "cgSpillStrip"
                    roles: model
                    sectionIndex: channelView.cgSpillScreen
                    stripIndex: index
                    bindingsActive: channelView.surfaceTakesInput && index < channelView.channelsPerBank
                }
            }
        }
    }

    LayerIndicator {
        id: layerIndicator
        objectName: "layerIndicator"
        anchors.fill: parent
        layerIndex: channelView.currentLayerIndex
        screenCount: channelView.numberOfScreens
        masterBankShown: channelView.hasMasterBank && channelView.isTopView
    }

    ChannelViewRotaries {
        objectName: "channelViewRotaries"
        bound: channelView.isTopView && channelView.surfaceTakesInput
    }

    // The navigation buttons of the master section.
    ButtonBinding {
        objectName: "layerUpButton"
        type: ButtonBinding.LayerUp
        connection: Surface.connection
        sectionIndex: channelView.masterScreen
        active: channelView.navigationButtonsActive
        onButtonPressed: channelView.changeLayer(1)
    }

    ButtonBinding {
        objectName: "layerDownButton"
        type: ButtonBinding.LayerDown
        connection: Surface.connection
        sectionIndex: channelView.masterScreen
        active: channelView.navigationButtonsActive
        onButtonPressed: channelView.changeLayer(-1)
    }

    ButtonBinding {
        objectName: "nextSnapshotButton"
        type: ButtonBinding.NextSnapsthot
        connection: Surface.connection
        sectionIndex: channelView.masterScreen
        active: channelView.navigationButtonsActive && !channelView.preferences.disableSnapshotButtons
        onButtonPressed: snapshotManager.loadNextSnapshot()
    }

    ButtonBinding {
        objectName: "previousSnapshotButton"
        type: ButtonBinding.PreviousSnapshot
        connection: Surface.connection
        sectionIndex: channelView.masterScreen
        active: channelView.navigationButtonsActive && !channelView.preferences.disableSnapshotButtons
        onButtonPressed: snapshotManager.loadPreviousSnapshot()
    }

    ButtonBinding {
        objectName: "overviewButton"
        type: ButtonBinding.Overview
        connection: Surface.connection
        sectionIndex: channelView.masterScreen
        active: channelView.navigationButtonsActive
        onButtonPressed: channelView.overviewRequested()
    }

    ButtonBinding {
        objectName: "spillSetButton"
        type: ButtonBinding.Spillset
        connection: Surface.connection
        sectionIndex: channelView.masterScreen
        active: channelView.navigationButtonsActive
        onButtonPressed: channelView.toggleSpillSet()
    }

    LedBinding {
        objectName: "spillSetLed"
        type: LedBinding.SpillsetButton
        connection: Surface.connection
        sectionIndex: channelView.masterScreen
        active: channelView.surfaceTakesInput
        on: spillSet.visible
    }

    // The control-group spill closes once its group has no members left.
    Connections {
        target: channelView.cgSpillShown ? uiModel.cgSpillModel : null
        function onLengthChanged() {
            if (uiModel.cgSpillModel && uiModel.cgSpillModel.length === 0)
                enableCgSpill(null, false);
        }
    }

    Connections {
        target: automixer
        function onMixerAEnabledChanged() { channelView.dropAmmSelection(); }
        function onMixerBEnabledChanged() { channelView.dropAmmSelection(); }
    }

    Connections {
        target: channelView.preferences
        function onAuxesToFadersEnabledChanged() {
            if (!channelView.visible)
                return;
            channelContent.selectedAuxIndex = -1;
            selectChannelBlock(StripBlockType.OutputBlock);
        }
    }
}
