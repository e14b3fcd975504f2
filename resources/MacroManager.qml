import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// The macro definitions of the macro bar and what each one does. A definition's place in
// macroArray is its macro index, which the session stores for every placed macro: new
// definitions are only ever appended, so that stored indexes keep their meaning.
QtObject {
    id: manager

    // The fixed part of every definition; "macro" is the action, defined by each entry.
    component MacroDefinition: QtObject {
        property string name
        property url icon
        property color color: colors.macrosMenu
        property bool checkable: false
        property bool checked: false
        property var arguments
        property real iconRotation: 0
    }

    // Mutes or unmutes the control group at row k of the console's control groups.
    component ControlGroupMuteMacro: MacroDefinition {
        property int k: 0
        readonly property QtObject group: manager._controlGroup(k)

        name: (group && group.muteEnabled ? qsTr("UnMute ") : qsTr("Mute ")) + (group ? group.name : "")
              + phrase.isTranslatable
        icon: group && group.muteEnabled ? "img/common/mute" : "img/macros/unmute"
        color: colors.red
        arguments: [k]
        function macro(row) {
            manager.toggleControlGroupMute(row);
        }
    }

    // Shows or closes the spill of the control group at row k.
    component ControlGroupSpillMacro: MacroDefinition {
        property int k: 0
        readonly property QtObject group: manager._controlGroup(k)
        readonly property bool spilled: !!group && manager._spillShownOf(group)

        name: (spilled ? qsTr("Close %1 Spill") : qsTr("Spill %1")).arg(group ? group.name : "") + phrase.isTranslatable
        icon: "img/common/spill"
        color: group && group.spillSelection && group.spillSelection.length > 0 ? colors.cgChannel : colors.mediumGrey
        arguments: [k]
        function macro(row) {
            manager.toggleControlGroupSpill(row);
        }
    }

    // Saving or inserting a snapshot would fight a recall, an edit of the current snapshot or
    // a multi-edit.
    readonly property bool snapshotChangeAllowed: !snapshotManager.loading && !snapshotManager.editCurrent
                                                  && !snapshotManager.multiEditActive
    readonly property QtObject _session: uiModel.session
    readonly property QtObject _preferences: _session ? _session.preferences : null

    property list<QtObject> macroArray: [
        MacroDefinition {
            name: qsTr("Session Menu") + phrase.isTranslatable
            icon: "img/common/save"
            color: colors.sessionMenu
            function macro() { manager.openSessionMenu(); }
        },
        MacroDefinition {
            name: qsTr("Update Snapshot") + phrase.isTranslatable
            icon: "img/macros/snapshot"
            color: manager.snapshotChangeAllowed ? colors.updateSnapshot : colors.mediumGrey
            function macro() { manager.updateSnapshot(); }
        },
        MacroDefinition {
            name: qsTr("Save Session") + phrase.isTranslatable
            icon: "img/common/save"
            color: colors.sessionMenu
            function macro() { manager.saveSession(); }
        },
        MacroDefinition {
            name: qsTr("Overview") + phrase.isTranslatable
            icon: "img/common/corners"
            color: colors.inputChannel
            function macro() { toggleOverview(); }
        },
        MacroDefinition {
            name: qsTr("Spill Set") + phrase.isTranslatable
            icon: "img/common/spill"
            color: colors.inputChannel
            function macro() { toggleSpillSet(); }
        },
        MacroDefinition {
            name: qsTr("Select HPFs") + phrase.isTranslatable
            icon: "img/eq/highpass"
            color: colors.eqBlock
            function macro() { manager.selectBlock(StripBlockType.EQBlock); }
        },
        MacroDefinition {
            name: qsTr("Select Dynamics 1") + phrase.isTranslatable
            icon: "img/dynamics/singleband"
            color: colors.dyn1Block
            function macro() { manager.selectBlock(StripBlockType.Dynamics1Block); }
        },
        MacroDefinition {
            name: qsTr("Select Dynamics 2") + phrase.isTranslatable
            icon: "img/dynamics/gate"
            color: colors.dyn2Block
            function macro() { manager.selectBlock(StripBlockType.Dynamics2Block); }
        },
        MacroDefinition {
            name: qsTr("Graphic Equalisers") + phrase.isTranslatable
            icon: "img/mainmenu/geqs"
            color: colors.geqMenu
            function macro() {
                viewStack.openView("GraphicEqualisersView.qml", qsTr("Graphic Equalisers") + phrase.isTranslatable, {},
                                   true);
            }
        },
        MacroDefinition {
            name: qsTr("Macros") + phrase.isTranslatable
            icon: "img/macros/macros"
            color: colors.macrosMenu
            function macro() { manager.openMacroView(); }
        },
        MacroDefinition {
            name: qsTr("FX Menu") + phrase.isTranslatable
            icon: "img/mainmenu/fx"
            color: colors.fxMenu
            function macro() { viewStack.openView("FXMenuView.qml", qsTr("FX Menu") + phrase.isTranslatable, {}, true); }
        },
        MacroDefinition {
            name: qsTr("Matrix") + phrase.isTranslatable
            icon: "img/macros/matrix"
            color: colors.matrixMenu
            function macro() { viewStack.openView("MatrixView.qml", qsTr("Matrix") + phrase.isTranslatable, {}, true); }
        },
        MacroDefinition {
            name: qsTr("Aux on Faders") + phrase.isTranslatable
            icon: "img/macros/auxes"
            color: colors.auxChannel
            checkable: true
            checked: !!manager._preferences && manager._preferences.auxesToFadersEnabled
            function macro(on) {
                if (manager._preferences)
                    manager._preferences.auxesToFadersEnabled = on;
            }
        },
        MacroDefinition {
            name: qsTr("Mute All") + phrase.isTranslatable
            icon: "img/common/mute"
            color: colors.red
            function macro() { manager.muteAll(true); }
        },
        MacroDefinition {
            name: qsTr("Unmute All") + phrase.isTranslatable
            icon: "img/macros/unmute"
            color: colors.red
            function macro() { manager.confirmUnmuteAll(); }
        },
        MacroDefinition {
            name: qsTr("Lock Surface") + phrase.isTranslatable
            icon: "img/common/padlock-closed"
            color: colors.systemMenu
            function macro() { lockConsole(); }
        },
        MacroDefinition {
            name: qsTr("Listen to Copied Audio") + phrase.isTranslatable
            icon: "img/inputblock/recording-insert"
            color: colors.inputBlock
            function macro() { manager.setRecordingInserts(true); }
        },
        MacroDefinition {
            name: qsTr("Listen to Sources") + phrase.isTranslatable
            icon: "img/inputblock/recording-insert"
            color: colors.mediumGrey
            function macro() { manager.setRecordingInserts(false); }
        },
        MacroDefinition {
            name: qsTr("Aux Sends View") + phrase.isTranslatable
            icon: "img/macros/auxes"
            color: colors.auxChannel
            function macro() { manager.openAuxSendsView(); }
        },
        MacroDefinition {
            readonly property QtObject tapTempo: manager._session ? manager._session.globalTapTempoControl : null

            name: qsTr("Global Tap Tempo") + phrase.isTranslatable
            icon: "img/macros/taptempo"
            color: colors.fxMenu
            checkable: true
            checked: !!tapTempo && tapTempo.enabled
            function macro(on) {
                if (tapTempo)
                    tapTempo.enabled = on;
            }
        },
        MacroDefinition {
            name: qsTr("Insert Snapshot") + phrase.isTranslatable
            icon: "img/macros/snapshot"
            color: manager.snapshotChangeAllowed ? colors.updateSnapshot : colors.mediumGrey
            function macro() { manager.insertSnapshot(); }
        },
        ControlGroupMuteMacro { k: 0 },
        ControlGroupMuteMacro { k: 1 },
        ControlGroupMuteMacro { k: 2 },
        ControlGroupMuteMacro { k: 3 },
        ControlGroupMuteMacro { k: 4 },
        ControlGroupMuteMacro { k: 5 },
        ControlGroupMuteMacro { k: 6 },
        ControlGroupMuteMacro { k: 7 },
        ControlGroupMuteMacro { k: 8 },
        ControlGroupMuteMacro { k: 9 },
        ControlGroupSpillMacro { k: 0 },
        ControlGroupSpillMacro { k: 1 },
        ControlGroupSpillMacro { k: 2 },
        ControlGroupSpillMacro { k: 3 },
        ControlGroupSpillMacro { k: 4 },
        ControlGroupSpillMacro { k: 5 },
        ControlGroupSpillMacro { k: 6 },
        ControlGroupSpillMacro { k: 7 },
        ControlGroupSpillMacro { k: 8 },
        ControlGroupSpillMacro { k: 9 },
        MacroDefinition {
            readonly property QtObject scope: manager._session ? manager._session.globalScope : null
            readonly property bool crossfadesOn: !!scope && scope.crossfadesEnabled

            name: (crossfadesOn ? qsTr("Disable ") : qsTr("Enable ")) + qsTr("All Crossfades") + phrase.isTranslatable
            icon: "img/macros/crossfade"
            color: crossfadesOn ? colors.crossfades : colors.mediumGrey
            function macro() {
                if (scope)
                    scope.crossfadesEnabled = !scope.crossfadesEnabled;
            }
        },
        MacroDefinition {
            name: qsTr("Reset Automixer A Weights") + phrase.isTranslatable
            icon: "img/macros/automixer"
            color: colors.automixGroupA
            function macro() { manager.confirmWeightsReset("A"); }
        },
        MacroDefinition {
            name: qsTr("Reset Automixer B Weights") + phrase.isTranslatable
            icon: "img/macros/automixer"
            color: colors.automixGroupB
            function macro() { manager.confirmWeightsReset("B"); }
        },
        MacroDefinition {
            name: qsTr("Reset All Automixer Weights") + phrase.isTranslatable
            icon: "img/macros/automixer"
            color: colors.automixMenu
            function macro() { manager.confirmWeightsReset("All"); }
        },
        MacroDefinition {
            name: qsTr("AMM Weights on Faders") + phrase.isTranslatable
            icon: "img/macros/automixer"
            checkable: true
            checked: !!manager._preferences && manager._preferences.automixerWeightsOnFaders
            color: checked ? colors.red : colors.automixMenu
            function macro(on) {
                if (manager._preferences)
                    manager._preferences.automixerWeightsOnFaders = on;
            }
        },
        MacroDefinition {
            name: qsTr("Send GPO ON") + phrase.isTranslatable
            icon: "img/common/on"
            color: colors.gpioMenu
            function macro() { gpio.output = true; }
        },
        MacroDefinition {
            name: qsTr("Send GPO OFF") + phrase.isTranslatable
            icon: "img/common/off"
            color: colors.gpioMenu
            function macro() { gpio.output = false; }
        },
        MacroDefinition {
            name: qsTr("Re-Fire Current Snapshot") + phrase.isTranslatable
            icon: "img/common/white-arrow"
            iconRotation: 90
            color: colors.snapshotColumn
            function macro() { manager.refireSnapshot(); }
        }
    ]

    // The three automixer resets ("A", "B" and "All") with what their confirmation and
    // indicator say.
    readonly property var _weightResets: ({
        "A": {
            "question": qsTr("Reset weights for all channels in AMM A?"),
            "done": qsTr("AMM A weights reset in snapshot")
        },
        "B": {
            "question": qsTr("Reset weights for all channels in AMM B?"),
            "done": qsTr("AMM B weights reset in snapshot")
        },
        "All": {
            "question": qsTr("Reset weights of all channels?"),
            "done": qsTr("All weights reset in snapshot")
        }
    })

    function _definition(macroIndex) {
        return macroIndex >= 0 && macroIndex < macroArray.length ? macroArray[macroIndex] : null;
    }

    function _hasAction(definition) {
        return !!definition && typeof definition.macro === "function";
    }

    function _controlGroup(row) {
        const groups = uiModel.controlGroups;
        return groups && row < groups.length ? groups.channel(row) : null;
    }

    function toggleControlGroupMute(row) {
        const group = _controlGroup(row);
        if (group)
            group.muteEnabled = !group.muteEnabled;
    }

    function toggleControlGroupSpill(row) {
        const group = _controlGroup(row);
        if (group)
            toggleCgSpill(group);
    }

    function _spillShownOf(group) {
        return showCGSpill && !!group.spillSelection && uiModel.cgSpillModel === group.spillSelection;
    }

    // Places a macro on the bar at that position (through the session's macro manager, whose
    // signals the session's macro model follows).
    function addMacro(macroIndex, modelIndex) {
        return macroManagerHelper.createMacro(macroIndex, modelIndex);
    }

    function removeMacro(macroIndex) {
        return macroManagerHelper.removeMacro(macroIndex);
    }

    function name(macroIndex) {
        const definition = _definition(macroIndex);
        return definition ? definition.name : "";
    }

    function iconUrl(macroIndex) {
        const definition = _definition(macroIndex);
        return definition ? definition.icon.toString() : "";
    }

    function color(macroIndex) {
        const definition = _definition(macroIndex);
        return definition ? definition.color : "black";
    }

    function iconRotation(macroIndex) {
        const definition = _definition(macroIndex);
        return definition ? definition.iconRotation : 0;
    }

    function isCheckable(macroIndex) {
        const definition = _definition(macroIndex);
        return _hasAction(definition) && definition.checkable;
    }

    function isChecked(macroIndex) {
        return isCheckable(macroIndex) && _definition(macroIndex).checked;
    }

    function runMacro(macroIndex, checked) {
        const definition = _definition(macroIndex);
        if (!_hasAction(definition))
            return;
        if (definition.arguments !== undefined && definition.arguments.length > 0)
            definition.macro(definition.arguments[0]);
        else if (definition.checkable)
            definition.macro(!!checked);
        else
            definition.macro();
    }

    function openSessionMenu() {
        viewStack.openView("SessionMenu.qml", qsTr("Session") + phrase.isTranslatable, {}, true);
    }

    function openMacroView() {
        viewStack.openView("MacroView.qml", qsTr("Macros") + phrase.isTranslatable, {}, true);
    }

    function updateSnapshot() {
        if (snapshotChangeAllowed && _session)
            snapshotManager.saveSnapshot(_session.currentSnapshot.indexInSession);
    }

    function insertSnapshot() {
        if (snapshotChangeAllowed && _session)
            snapshotManager.createSnapshot(_session.currentSnapshot.indexInSession);
    }

    function refireSnapshot() {
        if (_session)
            snapshotManager.loadSnapshot(_session.currentSnapshot.indexInSession);
    }

    // The save dialog saves to the session's file when it is there and otherwise asks where.
    property QtObject _saveDialog: null

    function saveSession() {
        if (!_saveDialog) {
            const dialog = Qt.createComponent("SessionSaveDialog.qml");
            if (dialog.status !== Component.Ready) {
                console.warn("MacroManager: the session save dialog is not available:", dialog.errorString());
                return;
            }
            _saveDialog = dialog.createObject(manager, {
                "defaultSaveFileName": sessionManager.sessionFileName.replace(/\.session$/, "")
            });
        }
        _saveDialog.saveOrShowSessionSaveAsDialog();
    }

    function selectBlock(blockType) {
        closeAllViews();
        selectChannelBlock(blockType);
    }

    function openAuxSendsView() {
        const selection = uiModel.currentSelection;
        if (!selection || selection.type !== Kestrune.StripTypeInput)
            uiModel.selectChannel(uiModel.session.channels.firstInputChannel());
        viewStack.openView("ChannelAuxSendsSetup.qml", qsTr("Aux Sends") + phrase.isTranslatable, {}, true);
    }

    // Every channel the console shows: every position of every bank, then the master bank's
    // when it is shown, then the unassigned channels.
    function forEachChannel(visit) {
        const positions = settings.channelsPerBank;
        const banks = uiModel.banks;
        for (let row = 0; row < banks.rowCount(); ++row) {
            const bank = banks.bankAt(row);
            for (let position = 0; position < positions; ++position) {
                const channel = bank.channelAt(position);
                if (channel)
                    visit(channel);
            }
        }
        if (uiModel.masterBank) {
            for (let position = 0; position < positions; ++position) {
                const channel = uiModel.masterBank.channelAt(position);
                if (channel)
                    visit(channel);
            }
        }
        const unused = uiModel.unusedChannels;
        for (let row = 0; row < unused.length; ++row)
            visit(unused.channel(row));
    }

    // Audio channels take the mute; one muted by its control group is left to the group.
    function muteAll(mute) {
        const audible = [Kestrune.StripTypeInput, Kestrune.StripTypeGroup, Kestrune.StripTypeAux,
                         Kestrune.StripTypeMaster, Kestrune.StripTypeMatrix];
        forEachChannel(function (channel) {
            if (audible.indexOf(channel.type) >= 0 && !channel.controlGroupMuted)
                channel.muteEnabled = mute;
        });
    }

    property Component _unmuteAllConfirmation: Component {
        ConfirmDialog {
            title: qsTr("Confirm Unmute All") + phrase.isTranslatable
            text: qsTr("This will un-mute ALL audio channels in this session, regardless of their previous state. Continue?")
                  + phrase.isTranslatable
            onOkClicked: manager.muteAll(false)
        }
    }

    function confirmUnmuteAll() {
        viewStack.openView(_unmuteAllConfirmation, qsTr("Confirm Unmute All") + phrase.isTranslatable, {}, false);
    }

    // Inputs whose recording insert returns something play the copied audio, or their sources.
    function setRecordingInserts(enabled) {
        forEachChannel(function (channel) {
            if (channel.type !== Kestrune.StripTypeInput || !channel.recordingInsert)
                return;
            const back = channel.recordingInsert.returnReceiver;
            const routed = !!back && ((back.leftSocket && back.leftSocket.isRouted)
                                      || (back.rightSocket && back.rightSocket.isRouted));
            if (routed)
                channel.recordingInsert.enabled = enabled;
        });
    }

    property Component _resetConfirmation: Component {
        ConfirmDialog {
            property string mixers: ""

            title: qsTr("Confirm Reset") + phrase.isTranslatable
            text: mixers !== "" ? manager._weightResets[mixers].question + phrase.isTranslatable : ""
            onOkClicked: manager.resetWeights(mixers)
        }
    }

    function confirmWeightsReset(mixers) {
        viewStack.openView(_resetConfirmation, qsTr("Confirm Reset") + phrase.isTranslatable, {"mixers": mixers}, false);
    }

    function resetWeights(mixers) {
        if (mixers === "A")
            automixer.resetMixerAWeights();
        else if (mixers === "B")
            automixer.resetMixerBWeights();
        else if (mixers === "All")
            automixer.resetAllMixerWeights();
        else
            return;
        showIndicator(qsTr("Weights reset") + phrase.isTranslatable,
                      _weightResets[mixers].done + phrase.isTranslatable);
    }
}
