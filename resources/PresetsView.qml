import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The presets of the session by group: load one into the channel, create, update, rename,
// delete, import and export them. At most one mode is on at a time: the update, delete or
// export picker, or renaming. The selection is each preset's own flag; update and load take
// one preset, delete and export several. The view keeps the channel it was opened with.
ChannelSubView {
    id: view

    property bool inputRouteSelected: false
    property bool gainTrimSelected: false
    property bool inputProcessingSelected: false
    property bool eqSelected: true
    property bool dynamicsSelected: false
    property bool showImportExportOperations: true
    property bool showLoadCreateOperations: true
    property bool showScopesColumn: true
    // The copy items a load may offer; none given offers all of them.
    property var allowedScopes: null
    property var preSelectedScopes: []
    property bool showAllScopesButton: false
    property int scopeListPosition: 0
    property int creationScope: Preset.ChannelScope

    property bool updatePicker: false
    property bool deletePicker: false
    property bool exportPicker: false
    property bool renameMode: false
    readonly property bool pickerOn: updatePicker || deletePicker || exportPicker
    readonly property bool selectionPossible: pickerOn || showLoadCreateOperations
    property QtObject selectedPreset: null
    property int selectedCount: 0
    // The import or export last started, and its file, for the message of a failure.
    property bool importing: false
    property string operationFile
    readonly property int nameLength: 12

    readonly property string acceptState: updatePicker ? "update"
                                          : deletePicker ? "delete"
                                          : exportPicker ? "export"
                                          : showScopesColumn ? "load" : ""
    readonly property bool acceptEnabled: acceptState === "load" || acceptState === "update"
                                          ? !!selectedPreset : selectedCount > 0

    // Every mode off but the one named ("update", "delete", "export", "rename" or none).
    function modesOffBut(kept) {
        if (kept !== "update")
            updatePicker = false;
        if (kept !== "delete")
            deletePicker = false;
        if (kept !== "export")
            exportPicker = false;
        if (kept !== "rename")
            renameMode = false;
    }

    // Calls back for every preset of every group, in the order of the group list.
    function forEachPreset(visit) {
        for (let g = 0; g < presetGroupsModel.count(); ++g) {
            const group = presetGroupsModel.itemAt(g);
            for (let p = 0; group && p < group.count; ++p)
                visit(group.itemAt(p));
        }
    }

    function selectedPresets() {
        const presets = [];
        forEachPreset(function (preset) {
            if (preset && preset.selected)
                presets.push(preset);
        });
        return presets;
    }

    function selectAll(select) {
        selectedCount = 0;
        selectedPreset = null;
        forEachPreset(function (preset) {
            if (!preset)
                return;
            preset.selected = select;
            if (select)
                ++selectedCount;
        });
    }

    function togglePresetSelection(preset) {
        if (!deletePicker && !exportPicker) {
            selectAll(false);
            selectedPreset = preset;
            preset.selected = true;
            selectedCount = 1;
            return;
        }
        preset.selected = !preset.selected;
        selectedCount += preset.selected ? 1 : -1;
    }

    function showPresetNameDialog(preset) {
        viewStack.openView(presetNameDialog, qsTr("Set Preset Name") + phrase.isTranslatable,
                           {"preset": preset, "inputText": preset.name}, false);
    }

    function showGroupNameDialog(group) {
        viewStack.openView(groupNameDialog, qsTr("Set Group Name") + phrase.isTranslatable,
                           {"groupName": group.name, "inputText": group.name}, false);
    }

    function getPresetScopeIcon(scope) {
        switch (scope) {
        case Preset.EqualiserScope:
            return "img/eq/bandpass";
        case Preset.Dyn1Scope:
            return "img/dynamics/multiband";
        case Preset.Dyn2Scope:
            return "img/dynamics/gate";
        default:
            return "img/common/presets";
        }
    }

    function importPresets() {
        completionIndicator.text = qsTr("Presets imported") + phrase.isTranslatable;
        importDialog.open();
    }

    function exportPresets() {
        completionIndicator.text = qsTr("Presets exported") + phrase.isTranslatable;
        exportDialog.showSaveAsDialog();
    }

    function importFrom(fileName) {
        importing = true;
        operationFile = fileName;
        presetManager.loadPresets(globalFileOperationMonitor, fileName);
    }

    function exportTo(fileName) {
        importing = false;
        operationFile = fileName;
        presetManager.savePresets(globalFileOperationMonitor, selectedPresets(), fileName);
        exportPicker = false;
    }

    // The file as the user knows it: the path of a local file's URL.
    function shownFileName(fileName) {
        return fileName.startsWith("file://") ? decodeURIComponent(fileName.substring(7)) : fileName;
    }

    // An import or export that failed, or left presets out, says so and why; it shows no tick.
    function showFileOperationFailure(errorText) {
        const monitor = globalFileOperationMonitor;
        const title = (monitor.presetsLeftOut ? qsTr("Presets Left Out")
                       : importing ? qsTr("Presets Not Imported") : qsTr("Presets Not Exported")) + phrase.isTranslatable;
        let text = errorText + (monitor.errorDetail.length > 0 ? ": " + monitor.errorDetail : "") + ".";
        if (operationFile.length > 0)
            text = shownFileName(operationFile) + "\n" + text;
        return viewStack.openView(fileOperationFailure, title, {"title": title, "text": text}, false);
    }

    function acceptPressed() {
        switch (acceptState) {
        case "update":
            if (channel)
                presetManager.update(selectedPreset, channel, creationScope);
            updatePicker = false;
            break;
        case "delete": {
            // Collected first: the groups change while presets go.
            const doomed = selectedPresets();
            for (let i = 0; i < doomed.length; ++i)
                presetManager.remove(doomed[i]);
            deletePicker = false;
            break;
        }
        case "export":
            exportPresets();
            break;
        case "load":
            if (channel)
                loadSelectedPreset();
            break;
        }
    }

    function loadSelectedPreset() {
        copyMonitor.loadPreset(selectedPreset, channel, scopeModel);
        if (copyMonitor.hasFailedDynamicEqualisers())
            NotificationCenter.addGeneralNotification(
                        "Failed to load Dynamic Equaliser",
                        "Dynamic Equaliser limit reached, unable to load preset to "
                        + copyMonitor.failedDynamicEqualisers()[0], "");
        if (copyMonitor.hasFailedMultibandCompressors())
            NotificationCenter.addGeneralNotification(
                        "Failed to load Multiband Dynamics",
                        "Multiband Compressor limit reached, unable to load preset to "
                        + copyMonitor.failedMultibandCompressors()[0], "");
        if (copyMonitor.hasFailedValvoras())
            NotificationCenter.addGeneralNotification(
                        "Failed to load Valvora",
                        "Valvora limit reached, unable to load preset to " + copyMonitor.failedValvoras()[0], "");
        copyMonitor.clearAllFaults();
        selectAll(false);
    }

    // The offered copy items take their default selection; the bus mode is never offered.
    function applyAllowedScopes() {
        const offered = [];
        for (let scope = 0; scope < ChannelCopyScope.ScopeCount; ++scope) {
            if (scope !== ChannelCopyScope.ChannelBusMode && (!allowedScopes || allowedScopes.indexOf(scope) >= 0))
                offered.push(scope);
        }
        scopeModel.allowedScopes = offered;
    }

    title: qsTr("Presets") + phrase.isTranslatable
    titleColor: colors.presetsMenu
    followsSelection: false

    onAcceptStateChanged: selectAll(false)
    onIsActiveChanged: {
        if (isActive) {
            selectAll(false);
            exportPicker = false;
        }
    }
    onAllowedScopesChanged: applyAllowedScopes()
    Component.onCompleted: {
        applyAllowedScopes();
        for (let i = 0; i < preSelectedScopes.length; ++i) {
            const scope = scopeModel.scope(preSelectedScopes[i]);
            if (scope)
                scope.selected = true;
        }
    }

    topBarActions: [
        Action {
            objectName: "newPresetAction"
            text: qsTr("New") + phrase.isTranslatable
            enabled: view.showLoadCreateOperations
            onTriggered: {
                view.modesOffBut("");
                viewStack.openView(addPresetDialog, "Add Preset",
                                   {"title": qsTr("Add Preset") + phrase.isTranslatable,
                                    "presetCreationScope": view.creationScope}, false);
            }
        },
        Action {
            objectName: "updatePresetAction"
            text: qsTr("Update") + phrase.isTranslatable
            enabled: view.showLoadCreateOperations
            highlightEnabled: view.updatePicker
            highlightColor: colors.presetsMenu
            onTriggered: {
                view.modesOffBut("update");
                view.updatePicker = !view.updatePicker;
            }
        },
        Action {
            objectName: "renamePresetAction"
            text: qsTr("Rename") + phrase.isTranslatable
            highlightEnabled: view.renameMode
            highlightColor: colors.presetsMenu
            onTriggered: {
                view.modesOffBut("rename");
                view.renameMode = !view.renameMode;
            }
        },
        Action {
            objectName: "deletePresetAction"
            text: qsTr("Delete") + phrase.isTranslatable
            highlightEnabled: view.deletePicker
            highlightColor: colors.presetsMenu
            onTriggered: {
                view.modesOffBut("delete");
                view.deletePicker = !view.deletePicker;
            }
        },
        Action {
            objectName: "importPresetsAction"
            text: qsTr("Import") + phrase.isTranslatable
            enabled: view.showImportExportOperations
            onTriggered: {
                view.modesOffBut("");
                view.importPresets();
            }
        },
        Action {
            objectName: "exportPresetsAction"
            text: qsTr("Export") + phrase.isTranslatable
            enabled: view.showImportExportOperations
            highlightEnabled: view.exportPicker
            highlightColor: colors.presetsMenu
            onTriggered: {
                view.modesOffBut("export");
                view.exportPicker = !view.exportPicker;
                view.selectAll(view.exportPicker);
            }
        }
    ]

    ChannelCopyScopeModel {
        id: scopeModel
        excludedFromDefault: [ChannelCopyScope.ChannelName, ChannelCopyScope.InputRoute]
        excludedScopes: [ChannelCopyScope.ChannelBusMode]
    }

    ChannelCopyMonitor {
        id: copyMonitor
    }

    Component {
        id: presetNameDialog

        TextInputDialog {
            property QtObject preset: null

            text: qsTr("Set Preset Name") + phrase.isTranslatable
            hintText: qsTr("Enter New Preset Name") + phrase.isTranslatable
            maximumLength: view.nameLength
            Component.onCompleted: selectAll()
            onOkClicked: {
                if (preset && inputText.length > 0)
                    presetManager.renamePreset(preset, inputText);
            }
        }
    }

    Component {
        id: groupNameDialog

        TextInputDialog {
            property string groupName

            text: qsTr("Set Group Name") + phrase.isTranslatable
            hintText: qsTr("Enter New Group Name") + phrase.isTranslatable
            maximumLength: view.nameLength
            onOkClicked: {
                if (inputText.length > 0)
                    presetManager.renamePresetGroup(groupName, inputText);
            }
        }
    }

    Component {
        id: addPresetDialog

        AddPresetDialog {}
    }

    DesktopFileDialog {
        id: importDialog
        objectName: "presetImportDialog"
        title: qsTr("Select Preset File") + phrase.isTranslatable
        nameFilters: ["Preset files (*.preset)"]
        selectExisting: true
        folder: sessionManager.untitledSession ? "" : sessionManager.sessionFileUrl
        onAccepted: view.importFrom(fileUrl.toString())
    }

    FileExportDialog {
        id: exportDialog
        objectName: "presetExportDialog"
        defaultFileName: "exported_presets"
        fileType: ".preset"
        filter: "*.preset"
        onSaveAccepted: view.exportTo(fileName)
    }

    Connections {
        target: globalFileOperationMonitor

        function onRunningChanged() {
            if (!globalFileOperationMonitor.running && globalFileOperationMonitor.progress === 100
                    && !globalFileOperationMonitor.failed)
                completionIndicator.show();
        }

        function onFileOperationError(error_string) {
            view.showFileOperationFailure(error_string);
        }
    }

    Component {
        id: fileOperationFailure

        ConfirmDialog {
            objectName: "presetFileFailure"
            okText: qsTr("OK") + phrase.isTranslatable
            showCancelButton: false
        }
    }

    ListView {
        id: groupList
        objectName: "presetGroupList"
        anchors.left: parent.left
        anchors.right: scopes.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: metrics.marginTop
        anchors.bottomMargin: metrics.stripWidth
        anchors.leftMargin: metrics.stripMargin
        clip: true
        model: presetGroupsModel

        delegate: Column {
            id: groupItem

            readonly property QtObject group: model.modelData
            readonly property bool shown: !!group && group.count > 0
            readonly property real cellWidth: metrics.controlSizeExtraLarge * 2.3
            readonly property real cellHeight: metrics.controlSizeExtraLarge * 2

            objectName: "presetGroup"
            width: groupList.width
            visible: shown
            height: shown ? implicitHeight : 0

            Rectangle {
                objectName: "presetGroupHeader"
                width: parent.width
                height: metrics.controlSizeLarge
                color: view.renameMode ? colors.mediumGrey : "transparent"

                Image {
                    id: arrow
                    objectName: "presetGroupArrow"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.height / 2
                    height: width
                    fillMode: Image.PreserveAspectFit
                    source: "img/common/white-arrow"
                    rotation: groupItem.group && groupItem.group.expanded ? 180 : 90
                }

                CommonText {
                    objectName: "presetGroupName"
                    anchors.left: arrow.right
                    anchors.leftMargin: metrics.marginLarge
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: metrics.fontSizeExtraLarge
                    text: groupItem.group ? groupItem.group.name : ""
                }

                MouseArea {
                    objectName: "presetGroupHeaderArea"
                    anchors.fill: parent
                    onClicked: {
                        if (view.renameMode)
                            view.showGroupNameDialog(groupItem.group);
                        else
                            groupItem.group.expanded = !groupItem.group.expanded;
                    }
                }
            }

            GridView {
                objectName: "presetGrid"
                width: parent.width
                height: groupItem.group && groupItem.group.expanded
                        ? Math.ceil(count / Math.max(1, Math.floor(width / cellWidth))) * cellHeight : 0
                clip: true
                interactive: false
                cellWidth: groupItem.cellWidth
                cellHeight: groupItem.cellHeight
                model: groupItem.group

                Behavior on height { NumberAnimation { duration: metrics.fastTime } }

                delegate: Item {
                    id: cell

                    readonly property QtObject preset: model.modelData
                    readonly property color presetColor: preset && preset.color.a > 0 ? preset.color
                                                                                        : colors.presetItem
                    readonly property bool lit: !!preset && (preset.selected || button.pressed || nameArea.pressed)

                    objectName: "presetCell"
                    width: groupItem.cellWidth
                    height: groupItem.cellHeight

                    function clicked() {
                        if (view.renameMode)
                            view.showPresetNameDialog(cell.preset);
                        else if (view.selectionPossible)
                            view.togglePresetSelection(cell.preset);
                    }

                    Rectangle {
                        id: square
                        objectName: "presetButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: metrics.marginSmall
                        width: metrics.controlSizeExtraLarge
                        height: width
                        border.width: 3
                        border.color: view.pickerOn && !cell.lit ? colors.mediumGrey : cell.presetColor
                        color: cell.lit ? cell.presetColor : "transparent"

                        Image {
                            objectName: "presetIcon"
                            anchors.centerIn: parent
                            width: parent.width / 2
                            height: width
                            fillMode: Image.PreserveAspectFit
                            source: cell.preset ? view.getPresetScopeIcon(cell.preset.creationScope) : ""
                        }

                        MouseArea {
                            id: button
                            objectName: "presetButtonArea"
                            anchors.fill: parent
                            onClicked: cell.clicked()
                        }
                    }

                    Rectangle {
                        anchors.top: square.bottom
                        anchors.topMargin: metrics.marginSmall
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width - 2 * metrics.marginSmall
                        height: presetName.height
                        color: view.renameMode ? colors.mediumGrey : "transparent"

                        CommonText {
                            id: presetName
                            objectName: "presetName"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            font.pixelSize: metrics.fontSizeSmall
                            text: cell.preset ? cell.preset.name : ""
                        }

                        MouseArea {
                            id: nameArea
                            anchors.fill: parent
                            onClicked: cell.clicked()
                        }
                    }
                }
            }
        }
    }

    PresetScopesColumn {
        id: scopes
        objectName: "presetScopesColumn"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: acceptButton.top
        anchors.topMargin: metrics.marginTop
        width: view.showScopesColumn ? metrics.stripWidth : 0
        visible: view.showScopesColumn
        scopeModel: scopeModel
        showAllScopesButton: view.showAllScopesButton
        scopeListPosition: view.scopeListPosition
    }

    ColorButton {
        id: acceptButton
        objectName: "presetAcceptButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: metrics.stripWidth
        height: metrics.stripWidth
        visible: view.acceptState.length > 0
        enabled: view.acceptEnabled
        text: (view.acceptState === "update" ? qsTr("Update")
               : view.acceptState === "delete" ? qsTr("Delete")
               : view.acceptState === "export" ? qsTr("Export") : qsTr("Load")) + phrase.isTranslatable
        iconSource: view.acceptState === "update" ? "img/common/checkmark"
                    : view.acceptState === "delete" ? "img/common/clear"
                    : view.acceptState === "export" ? "img/common/export" : "img/common/copy"
        color: view.acceptState === "delete" ? colors.darkRed : colors.darkGreen
        onClicked: view.acceptPressed()
    }

    Indicator {
        id: completionIndicator
        objectName: "presetCompletionIndicator"
    }
}
