import QtQuick 2.15
import QtQml 2.15
import QtQuick.Controls 1.4 as Controls
import QtQuick.Window 2.15
import Qt.labs.settings 1.0
import kestrune 1.0
import Quorvel.Components 2.0
import Quorvel.Worksurface 1.0

// The main window of the desktop build: all screens of the console side by side, the top bar
// over the channel view, the view stack with the pages and dialogs, the notifications and the
// section update overlays above everything. The window keeps the selection state that the
// strips share ("channelContent") and offers the functions through which the views open one
// another. Its menus choose the console model and, in developer mode, reach the expansion-card
// emulation and the on-screen work surface. It tells the user when a session could not be
// read, loaded or saved.
Controls.ApplicationWindow {
    id: window
    objectName: "mainWindow"

    readonly property bool developerMode: consoleStatus.inDeveloperMode
    readonly property QtObject preferences: uiModel.session.preferences
    // The main view and the top bar, loaded by file name.
    property url channelViewSource: "ChannelView.qml"
    property url topBarSource: "TopBar.qml"
    // The on-screen work surface's window.
    property url worksurfaceControlsSource: "WorksurfaceControlsWindow.qml"
    // The main channel view as the other views reach it; a stand-in until it has loaded.
    readonly property QtObject channelView: channelViewLoader.item ? channelViewLoader.item : noChannelView
    readonly property alias viewStack: viewStack
    readonly property alias mainView: mainView
    readonly property alias headphonesIndicator: headphonesIndicator
    // The headphones indicator keeps still while the surface reports its first positions.
    readonly property int headphonesIndicatorDelay: 2500
    property bool headphonesIndicatorReady: false
    readonly property int selectedBlock: channelContent.selectedBlockType
    // The control-group spill: shown or not, and the spilled group's name.
    property bool showCGSpill: false
    property string cgSpillName: ""
    // The spill set (the pinned channels) over the right end of the last screen.
    property bool showSpillSet: false
    // The console overview is open.
    readonly property bool showOverview: viewStack.depth >= 0 && viewStack.find("Overview") !== null
    // The work surface is locked: its controls do nothing until it is unlocked.
    property bool surfaceLocked: false
    // The session load indicator, loaded by file name.
    property url sessionLoadIndicatorSource: "SessionLoadIndicator.qml"
    // The scene-wide monitor of preset imports and exports.
    property FileOperationMonitor globalFileOperationMonitor: FileOperationMonitor {}

    // What the strips share: the selected block of every strip, the selected aux send and the
    // targets of the faders and rotaries that follow from them and from the preferences.
    property QtObject channelContent: QtObject {
        objectName: "channelContent"

        property int selectedBlockType: StripBlockType.OutputBlock
        property int selectedAuxIndex: -1
        property bool soloAssignedAuxesToFaders: false
        property bool pressAndHoldAssignedAuxesToRotaries: false
        property real auxListY: 0
        readonly property bool spillSetShown: window.showSpillSet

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
        readonly property QtObject selectedAux: {
            const selection = uiModel.currentSelection;
            if (!selection || selection.type !== Kestrune.StripTypeInput || selectedAuxIndex < 0 || !selection.sends)
                return null;
            const sends = selection.sends;
            const auxSends = typeof sends.auxSends === "function" ? sends.auxSends() : sends.auxSends;
            return auxSends ? auxSends.sendAt(selectedAuxIndex) : null;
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

    // Opening needs a group with something to spill; anything else closes the spill.
    function enableCgSpill(group, open) {
        if (open && group && group.spillSelection && group.spillSelection.count > 0) {
            cgSpillName = group.name;
            uiModel.cgSpillModel = group.spillSelection;
            showCGSpill = true;
        } else {
            showCGSpill = false;
        }
    }

    function toggleCgSpill(group) {
        const shown = showCGSpill && group && uiModel.cgSpillModel === group.spillSelection;
        enableCgSpill(group, !shown);
    }

    // The channel picker over the console's layout; the caller connects to its signals.
    function openChannelPicker(selected, excludedChannels, excludedTypes, activeItem, emptyAllowed, maximum, infoText) {
        return viewStack.openView("ChannelPicker.qml", "Channel Picker", {
            selectedItems: selected ? selected : [],
            excludedItems: excludedChannels ? excludedChannels : [],
            excludedStripTypes: excludedTypes ? excludedTypes : [],
            activeItem: activeItem === undefined ? null : activeItem,
            allowEmptySelection: !!emptyAllowed,
            maxSelectionCount: maximum === undefined ? -1 : maximum,
            infoText: infoText ? infoText : ""
        }, false);
    }

    // The pages of the selected channel.
    function openChannelPage(file, name, cache, properties) {
        const initial = properties ? properties : {};
        initial.channel = uiModel.currentSelection;
        return viewStack.openView(file, name, initial, cache);
    }

    function openChannelSetupView() {
        return openChannelPage("ChannelSetup.qml", "Channel Setup", true);
    }

    function openInputProcessingView() {
        return openChannelPage("InputProcessingView.qml", "Input Processing", true);
    }

    function openEqView() {
        return openChannelPage("EQView.qml", "Equaliser", true);
    }

    // The equaliser page, or its pass-band filters for a channel whose equaliser is off.
    function openEqOrPassbandView() {
        const selection = uiModel.currentSelection;
        const view = openEqView();
        if (view && selection && selection.eq && !selection.eq.enabled && typeof view.enterPassBandMode === "function")
            view.enterPassBandMode();
        return view;
    }

    function openMultiDynamicsView() {
        return openChannelPage("MultiDynamicsView.qml", "Dynamics 1", true);
    }

    function openKeyedDynamicsView() {
        return openChannelPage("KeyedDynamicsView.qml", "Dynamics 2", true);
    }

    function openChannelAutoMixView() {
        return openChannelPage("ChannelAutoMixView.qml", "Channel AMM Setup", false);
    }

    function openAutoMixerView() {
        return viewStack.openView("AutoMixerMenu.qml", "AMM", {}, false);
    }

    function openChannelSafeSetupView() {
        return openChannelPage("ChannelSafeSetupView.qml", "Channel Safe Setup", true);
    }

    // The presets of the selected channel, with what the opener offers (scopes, creation scope).
    function openPresetsView(options) {
        return viewStack.openView("PresetsView.qml", "Presets", options ? options : {}, false);
    }

    // The routing page is built afresh on every opening.
    function openIORoutingView(title, properties) {
        return viewStack.openView("IORoutingView.qml", title, properties ? properties : {}, false);
    }

    function openMeterPreferences() {
        return viewStack.openView("MeterPreferencesMenu.qml", "Meter Preferences", {}, true);
    }

    function openMainMenu() {
        return viewStack.openView("MainMenu.qml", "Main Menu", {}, true);
    }

    function openExoSetup() {
        return viewStack.openView("IOEditorView.qml", "EXO Setup", {}, false);
    }

    function toggleSpillSet() {
        showSpillSet = !showSpillSet && uiModel.pinnedChannels.length > 0;
    }

    function toggleOverview() {
        const overview = viewStack.find("Overview");
        if (overview)
            viewStack.closeView(overview);
        else
            viewStack.openView("Overview.qml", "Overview", {}, true);
    }

    function closeAllViews() {
        viewStack.closeAll();
    }

    // Locks the surface, or unlocks it again, and says so.
    function lockConsole() {
        surfaceLocked = !surfaceLocked;
        showIndicator(surfaceLocked ? qsTr("Surface locked") : qsTr("Surface unlocked"), "");
    }

    // A short note in the middle of the master screen.
    function showIndicator(text, subText) {
        indicator.text = text;
        indicator.subText = subText ? subText : "";
        indicatorTimer.restart();
    }

    // Compiles the pages the openers show, so that their first opening is quick.
    function preloadViews() {
        const files = ["ChannelSetup.qml", "EQView.qml", "MultiDynamicsView.qml", "KeyedDynamicsView.qml",
                       "InputProcessingView.qml", "ChannelPicker.qml", "MainMenu.qml"];
        for (let i = 0; i < files.length; ++i)
            Qt.createComponent(files[i], Component.Asynchronous);
    }

    function takeScreenShot() {
        return screenShotter.takeScreenShot();
    }

    function toggleWorksurfaceControls() {
        if (!worksurfaceControls.active) {
            worksurfaceControls.active = true;
            return;
        }
        if (worksurfaceControls.item)
            worksurfaceControls.item.visible = !worksurfaceControls.item.visible;
    }

    // The on-screen work surface plays the console's sections, of the chosen model.
    function surfaceMode() {
        return settings.consoleType === ConsoleSettings.QuorvelM60 ? SurfaceSettings.M60 : SurfaceSettings.M40;
    }

    title: "M40 Desktop Software"
    visible: true
    color: colors.background
    width: settings.screenWidth * settings.numberOfScreens
    minimumWidth: width
    maximumWidth: width
    // The menu bar takes its part of the window: the main view is one screen high.
    height: settings.screenHeight + settings.contentHeightAdjust
    minimumHeight: settings.minScreenHeight
    maximumHeight: settings.maxScreenHeight

    Component.onCompleted: {
        Surface.settings.type = SurfaceSettings.Software;
        Surface.settings.mode = surfaceMode();
        Surface.connect();
        headphonesDelay.start();
    }

    Connections {
        target: settings
        function onConsoleTypeChanged() {
            // The surface model is built for one model: a new one for the new model.
            Surface.settings.mode = window.surfaceMode();
            Surface.connect();
        }
    }

    // The window's height between sessions.
    Settings {
        category: "DesktopMain"
        property alias height: window.height
    }

    menuBar: Controls.MenuBar {
        Controls.Menu {
            id: consoleModeMenu
            objectName: "consoleModeMenu"
            title: qsTr("Console Mode") + phrase.isTranslatable

            Controls.MenuItem {
                id: m40Item
                objectName: "m40Item"
                text: "M40"
                checkable: true
                checked: settings.consoleType === ConsoleSettings.QuorvelM40
                onTriggered: {
                    settings.setConsoleType(ConsoleSettings.QuorvelM40);
                    checked = Qt.binding(function () { return settings.consoleType === ConsoleSettings.QuorvelM40; });
                }
            }
            Controls.MenuItem {
                id: m60Item
                objectName: "m60Item"
                text: "M60"
                checkable: true
                checked: settings.consoleType === ConsoleSettings.QuorvelM60
                onTriggered: {
                    settings.setConsoleType(ConsoleSettings.QuorvelM60);
                    checked = Qt.binding(function () { return settings.consoleType === ConsoleSettings.QuorvelM60; });
                }
            }
            Controls.MenuSeparator {
                visible: window.developerMode
            }
            Controls.MenuItem {
                id: worksurfaceItem
                objectName: "worksurfaceItem"
                text: qsTr("Worksurface") + phrase.isTranslatable
                shortcut: "Ctrl+W"
                visible: window.developerMode
                enabled: window.developerMode
                onTriggered: window.toggleWorksurfaceControls()
            }
        }
        Controls.Menu {
            id: ioMenu
            objectName: "ioMenu"
            title: qsTr("I/O") + phrase.isTranslatable
            visible: window.developerMode
            enabled: window.developerMode

            Controls.MenuItem {
                objectName: "exoSetupItem"
                text: qsTr("EXO Setup") + phrase.isTranslatable
                shortcut: "Ctrl+Shift+D"
                enabled: window.developerMode
                onTriggered: window.openExoSetup()
            }
            Controls.MenuItem {
                objectName: "disconnectExo1Item"
                text: qsTr("Disconnect EXO 1") + phrase.isTranslatable
                enabled: window.developerMode
                onTriggered: exoController.disconnectExoCard(0)
            }
            Controls.MenuItem {
                objectName: "disconnectExo2Item"
                text: qsTr("Disconnect EXO 2") + phrase.isTranslatable
                enabled: window.developerMode
                onTriggered: exoController.disconnectExoCard(1)
            }
        }
    }

    QtObject {
        id: noChannelView

        property int currentLayerIndex: 0

        function positionViewAtChannel(channel) {
        }
    }

    FocusScope {
        id: content
        objectName: "windowContent"
        anchors.fill: parent
        focus: true

        // A pulse on the general-purpose input arrives as the media-play key; B stands in for
        // it on a keyboard.
        Keys.onPressed: {
            if (event.key === Qt.Key_MediaPlay || event.key === Qt.Key_B) {
                gpio.gpiTriggered();
                event.accepted = true;
            }
        }

        Item {
            id: mainView
            objectName: "mainView"
            width: parent.width
            height: window.height - settings.contentHeightAdjust

            Loader {
                id: channelViewLoader
                objectName: "channelViewLoader"
                y: topBarLoader.height
                width: parent.width
                height: parent.height - y
                source: window.channelViewSource
            }

            Loader {
                id: topBarLoader
                objectName: "topBarLoader"
                width: parent.width
                source: window.topBarSource
            }

            // The top bar shows the view on top of the stack, none while the channel view is.
            Binding {
                restoreMode: Binding.RestoreBindingOrValue
                target: topBarLoader.item
                when: topBarLoader.item !== null
                property: "currentView"
                value: viewStack.currentView
            }

            // The channel view learns whether it is on top and whether the surface may act.
            Binding {
                restoreMode: Binding.RestoreBindingOrValue
                target: channelViewLoader.item
                when: channelViewLoader.item !== null
                property: "isTopView"
                value: viewStack.depth === 0
            }
            Binding {
                restoreMode: Binding.RestoreBindingOrValue
                target: channelViewLoader.item
                when: channelViewLoader.item !== null
                property: "surfaceDisabled"
                value: window.surfaceLocked
            }
            Binding {
                restoreMode: Binding.RestoreBindingOrValue
                target: channelViewLoader.item
                when: channelViewLoader.item !== null
                property: "spillSetShown"
                value: window.showSpillSet
            }
            Connections {
                target: channelViewLoader.item
                ignoreUnknownSignals: true
                function onOverviewRequested() {
                    window.toggleOverview();
                }
                function onSpillSetShownChanged() {
                    window.showSpillSet = channelViewLoader.item.spillSetShown;
                }
            }

            ViewStack {
                id: viewStack
                objectName: "viewStack"
                y: topBarLoader.height
                width: parent.width
                height: parent.height - y
                z: 1
            }

            NotificationArea {
                objectName: "notificationArea"
                x: settings.screenWidth * (settings.numberOfScreens - 1)
                y: topBarLoader.height
                z: 2
            }

            HeadphonesIndicator {
                id: headphonesIndicator
                objectName: "headphonesIndicator"
                x: settings.screenWidth * (settings.numberOfScreens - 1) + (settings.screenWidth - width) / 2
                y: (parent.height - height) / 2
                z: 3
                enabled: window.headphonesIndicatorReady
                visible: window.headphonesIndicatorReady && opacity > 0
            }

            Rectangle {
                id: indicator
                objectName: "windowIndicator"

                property string text
                property string subText

                x: settings.screenWidth * (settings.numberOfScreens - 1) + (settings.screenWidth - width) / 2
                y: (parent.height - height) / 2
                z: 3
                width: metrics.stripWidth * 3
                height: metrics.stripWidth * 1.5
                radius: metrics.marginMedium
                color: colors.channelDarkBg
                visible: indicatorTimer.running

                Column {
                    anchors.centerIn: parent
                    spacing: metrics.marginSmall

                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: indicator.text
                        color: colors.lightText
                        font.pixelSize: metrics.fontSizeLarge
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: indicator.subText
                        visible: text.length > 0
                        color: colors.darkText
                        font.pixelSize: metrics.fontSizeMedium
                    }
                }
            }

            Timer {
                id: indicatorTimer
                interval: metrics.slowTime * 3
            }

            // Shown while a session loads; taken away a moment after the load has ended.
            Loader {
                id: sessionLoadIndicator
                objectName: "sessionLoadIndicator"
                z: 3
                anchors.fill: parent
                active: false
                source: window.sessionLoadIndicatorSource
            }

            Connections {
                target: uiModel.session
                function onSessionLoadingStateChanged() {
                    if (window.sessionLoadIndicatorSource.toString() === "")
                        return;
                    if (uiModel.session.sessionLoading) {
                        sessionLoadIndicatorRemoval.stop();
                        sessionLoadIndicator.active = true;
                        if (sessionLoadIndicator.item)
                            sessionLoadIndicator.item.showIndicator();
                    } else if (sessionLoadIndicator.item) {
                        sessionLoadIndicator.item.hideIndicator();
                        sessionLoadIndicatorRemoval.restart();
                    }
                }
            }

            // A chosen file shows the overlay from the moment of the choice, through its check.
            Connections {
                target: sessionManager
                function onCheckingSessionFileChanged() {
                    if (window.sessionLoadIndicatorSource.toString() === "")
                        return;
                    if (sessionManager.checkingSessionFile) {
                        sessionLoadIndicatorRemoval.stop();
                        sessionLoadIndicator.active = true;
                        if (sessionLoadIndicator.item)
                            sessionLoadIndicator.item.showIndicator();
                    } else if (!uiModel.session.sessionLoading && sessionLoadIndicator.item) {
                        sessionLoadIndicator.item.hideIndicator();
                        sessionLoadIndicatorRemoval.restart();
                    }
                }
            }

            Timer {
                id: sessionLoadIndicatorRemoval
                interval: 300
                onTriggered: sessionLoadIndicator.active = false
            }

            SectionUpdateLayer {
                objectName: "sectionUpdateLayer"
                z: 4
            }

            // Over the foot of the last screen, clear of the top bar and the session load's
            // overlay: the console stays in use below it.
            SessionFileHeldNotice {
                objectName: "sessionFileHeldNotice"
                x: settings.screenWidth * (settings.numberOfScreens - 1) + (settings.screenWidth - width) / 2
                y: parent.height - height - metrics.marginMedium * 4
                z: 4
            }

            // What became of the session and its files, told in dialogs of the view stack.
            SessionMessages {
                objectName: "sessionMessages"
            }
        }
    }

    Timer {
        id: headphonesDelay
        objectName: "headphonesIndicatorDelay"
        interval: window.headphonesIndicatorDelay
        onTriggered: window.headphonesIndicatorReady = true
    }

    // Each turn of the headphones pot sets the headphones' trim and, once the start is over,
    // shows the level.
    PotBinding {
        objectName: "headphonesPot"
        type: PotBinding.Headphone
        connection: Surface.connection
        sectionIndex: Surface.masterSectionIndex
        active: true
        onPotTurned: {
            ioModel.headphones.trim = value;
            if (window.headphonesIndicatorReady) {
                headphonesIndicator.dBValue = value;
                headphonesIndicator.proportion = proportion;
            }
        }
    }

    // The on-screen work surface of developer mode, made when first asked for.
    Loader {
        id: worksurfaceControls
        objectName: "worksurfaceControls"
        active: false
        source: window.worksurfaceControlsSource
        onLoaded: item.visible = true
    }
}
