import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The session and snapshot menu: the session file actions in the top bar, the snapshot list
// with its update, fire, rename, delete and reorder functions, and the columns of multi-edit,
// undo, autosave, crossfade and insert actions beside it. The selected row is the shared
// view state's selected snapshot; rows are snapshot numbers minus one. What the user points at
// stays put: while the pointer is over the list, or a row the user picked is selected, recalls
// neither scroll the list nor move the selection; the current snapshot's row keeps its mark, and
// the list goes to it once the pointer has left (unless a picked row holds it).
View {
    id: menu

    readonly property bool _editMultiMode: snapshotManager.multiEditActive
    property color snapshotHighlightColor: colors.sessionMenu
    property color snapshotDarkBGColor: colors.channelDarkBg
    property color snapshotLightBGColor: colors.mediumGrey

    readonly property QtObject session: uiModel.session
    readonly property QtObject snapshots: session ? session.snapshots : null
    readonly property QtObject currentSnapshot: session ? session.currentSnapshot : null
    readonly property int currentRow: currentSnapshot ? currentSnapshot.indexInSession - 1 : -1
    readonly property int selectedRow: UIViewState.selectedSnapshot
    readonly property bool editing: snapshotManager.editCurrent
    readonly property QtObject multiEditModel: snapshotManager.multiEditSnapshotModel
    readonly property QtObject undoStack: snapshotManager.snapshotUndoStack
    readonly property int snapshotNameLength: 31
    // Rows kept visible above and below the highlight while stepping through snapshots.
    readonly property int rowsAroundHighlight: 2
    readonly property real rowHeight: metrics.controlSizeExtraLarge
    // A row the user clicked: it stays selected through recalls until it is fired, another
    // snapshot is inserted, editing starts or ends, a session loads or the menu is left.
    property bool rowPicked: false
    // A menu put away holds nothing, whatever the pointer did last over it.
    readonly property bool pointerOverList: listHover.hovered && visible

    // Selects the row and brings it into view, the latter only while the pointer is elsewhere.
    function selectRow(row) {
        if (!pointerOverList)
            list.currentIndex = row;
        UIViewState.selectedSnapshot = row;
    }

    // The current snapshot's row, unless a recall is still on its way.
    function selectCurrentSnapshot() {
        if (!snapshotManager.loading)
            selectRow(currentRow);
    }

    // After a recall the selection follows the current snapshot, unless the user holds the list.
    function followCurrentSnapshot() {
        if (!rowPicked && !pointerOverList)
            selectCurrentSnapshot();
    }

    onPointerOverListChanged: {
        if (!pointerOverList)
            followCurrentSnapshot();
    }

    function confirmNewSession() {
        viewStack.openView(newSessionConfirmation, qsTr("Confirm New Session") + phrase.isTranslatable, {}, false);
    }

    function loadSession() {
        loadDialog.open();
    }

    function saveSession() {
        sessionSaver.saveOrShowSessionSaveAsDialog();
    }

    function saveSessionAs() {
        sessionSaver.showSessionSaveAsDialog();
    }

    function insertNew() {
        if (snapshotManager.loading)
            return;
        const row = selectedRow;
        rowPicked = false;
        snapshotManager.createSnapshot(row >= 0 ? row + 1 : -1);
        selectRow(row + 1);
    }

    function showNameDialog(snapshot) {
        viewStack.openView(snapshotNameDialog, qsTr("Set Snapshot Name") + phrase.isTranslatable,
                           {"snapshot": snapshot, "inputText": snapshot.name}, false);
    }

    function toggleEdit() {
        rowPicked = false;
        UIViewState.selectedSnapshot = editing ? currentRow : -1;
        list.currentIndex = UIViewState.selectedSnapshot;
        snapshotManager.editCurrent = !snapshotManager.editCurrent;
    }

    function rowClicked(row, snapshot) {
        rowPicked = true;
        selectRow(row);
        if (_editMultiMode) {
            if (multiEditModel.contains(snapshot.indexInSession))
                snapshotManager.removeSnapshotFromMultiEdit(snapshot.indexInSession);
            else
                snapshotManager.addSnapshotToMultiEdit(snapshot.indexInSession);
        }
        snapshotManager.editCurrent = false;
    }

    // The dragged row has passed over another one: the two snapshots change places.
    function moveRow(fromRow, toRow) {
        const fromItem = list.itemAtIndex(fromRow);
        const toItem = list.itemAtIndex(toRow);
        const from = fromItem ? fromItem.item : null;
        const to = toItem ? toItem.item : null;
        if (!from || !to)
            return;
        snapshots.moveSnapshot(from.number, to.number);
        snapshotManager.hasNextSnapshotChanged();
        snapshotManager.hasPreviousSnapshotChanged();
        list.currentIndex = toRow;
    }

    function openCrossfadeEditor() {
        viewStack.openView(crossFadeEditor, "Cross Fades",
                           {"editingMultipleSnapshots": _editMultiMode, "showStoredTimes": !_editMultiMode}, false);
    }

    function crossfadesConfirmed(channels, time) {
        for (let i = 0; i < channels.length; ++i)
            channels[i].crossfadeTime = time;
        crossfadeIndicator.show();
        if (_editMultiMode && !multiEditModel.hasUnsavedChanges)
            snapshotManager.endMultiEdit(false);
    }

    title: qsTr("Session & Snapshots") + phrase.isTranslatable
    titleColor: colors.sessionMenu

    Component.onCompleted: selectCurrentSnapshot()
    onVisibleChanged: {
        if (!visible)
            leave();
    }
    onViewStatusChanged: {
        if (viewStatus === ViewStatus.Cached || viewStatus === ViewStatus.Hidden)
            leave();
    }

    function leave() {
        rowPicked = false;
        selectRow(currentRow);
        snapshotManager.editCurrent = false;
    }

    Connections {
        target: snapshotManager

        function onSnapshotLoaded() {
            menu.followCurrentSnapshot();
        }
    }

    Connections {
        target: menu.session

        // Another session's list: nothing picked in the old one holds.
        function onSessionLoadingStateChanged() {
            menu.rowPicked = false;
            menu.selectCurrentSnapshot();
        }
    }

    topBarActions: [
        Action {
            id: fileAction
            objectName: "fileAction"
            text: "File..."
            iconSource: "img/common/save"
            onTriggered: expanded = !expanded
            subActions: [
                Action {
                    objectName: "newSessionAction"
                    text: qsTr("New") + phrase.isTranslatable
                    onTriggered: {
                        fileAction.expanded = false;
                        menu.confirmNewSession();
                    }
                },
                Action {
                    objectName: "saveSessionAction"
                    text: qsTr("Save") + phrase.isTranslatable
                    enabled: !sessionManager.untitledSession
                    onTriggered: {
                        fileAction.expanded = false;
                        menu.saveSession();
                    }
                },
                Action {
                    objectName: "saveSessionAsAction"
                    text: qsTr("Save as") + phrase.isTranslatable
                    onTriggered: {
                        fileAction.expanded = false;
                        menu.saveSessionAs();
                    }
                },
                Action {
                    objectName: "loadSessionAction"
                    text: qsTr("Load") + phrase.isTranslatable
                    onTriggered: {
                        fileAction.expanded = false;
                        menu.loadSession();
                    }
                }
            ]
        },
        Action {
            objectName: "globalScopeAction"
            text: qsTr("Global Scope") + phrase.isTranslatable
            onTriggered: viewStack.openView("GlobalScopeSetupView.qml", "Global Scope", {}, false)
        }
    ]

    Component {
        id: newSessionConfirmation

        ConfirmDialog {
            title: qsTr("Confirm New Session") + phrase.isTranslatable
            text: qsTr("Creating a new session will lose any unsaved changes to this session. Continue?")
                  + phrase.isTranslatable
            onOkClicked: sessionManager.loadCleanSession()
        }
    }

    Component {
        id: deleteConfirmation

        ConfirmDialog {
            property QtObject snapshot: null

            title: qsTr("Confirm delete") + phrase.isTranslatable
            text: qsTr("Do you really want to delete '%1?'").arg(snapshot ? snapshot.name : "") + phrase.isTranslatable
            onOkClicked: {
                if (snapshot)
                    snapshotManager.deleteSnapshot(snapshot.indexInSession);
            }
        }
    }

    Component {
        id: snapshotNameDialog

        TextInputDialog {
            property QtObject snapshot: null

            text: qsTr("Set Snapshot Name") + phrase.isTranslatable
            hintText: qsTr("Enter New Snapshot Name") + phrase.isTranslatable
            maximumLength: menu.snapshotNameLength
            onOkClicked: {
                if (snapshot && inputText.length > 0)
                    snapshotManager.renameSnapshot(snapshot.number, inputText);
            }
        }
    }

    Component {
        id: crossFadeEditor

        CrossFadeEditor {
            onSelectionDone: menu.crossfadesConfirmed(items, crossfadeTime)
        }
    }

    SessionSaveDialog {
        id: sessionSaver
        objectName: "sessionSaver"
        defaultSaveFileName: sessionManager.sessionFileName.replace(/\.session$/, "")
    }

    DesktopFileDialog {
        id: loadDialog
        objectName: "sessionLoadDialog"
        title: qsTr("Select Session File") + phrase.isTranslatable
        nameFilters: ["Session files (*.session)"]
        selectExisting: true
        folder: sessionManager.untitledSession ? "" : sessionManager.sessionFileUrl
        onAccepted: sessionManager.loadSessionFrom(fileUrl)
    }

    component ColumnButton: TextButton {
        width: metrics.stripWidth
        height: metrics.stripWidth * 0.75
    }

    Column {
        id: leftColumn
        objectName: "sessionLeftColumn"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.topMargin: metrics.marginTop
        spacing: metrics.stripMargin

        ColumnButton {
            objectName: "updateMultipleButton"
            text: (menu._editMultiMode ? qsTr("Confirm") : qsTr("Update Multiple")) + phrase.isTranslatable
            enabled: menu._editMultiMode ? (menu.multiEditModel.hasUnsavedChanges && menu.multiEditModel.count > 0)
                                         : !menu.editing
            onClicked: {
                if (menu._editMultiMode)
                    snapshotManager.endMultiEdit(true);
                else
                    snapshotManager.beginMultiEdit();
            }
        }
        ColumnButton {
            objectName: "gpoButton"
            text: qsTr("GPO") + phrase.isTranslatable
            visible: !menu._editMultiMode
            onClicked: viewStack.openView("GPOSetupMenu.qml", "GPO Setup", {}, false)
        }
        ColumnButton {
            objectName: "selectAllButton"
            text: qsTr("Select all") + phrase.isTranslatable
            visible: menu._editMultiMode
            enabled: !menu.multiEditModel.hasUnsavedChanges
            onClicked: snapshotManager.addAllSnapshotsToMultiEdit()
        }
        ColumnButton {
            objectName: "cancelMultiEditButton"
            text: qsTr("Cancel") + phrase.isTranslatable
            visible: menu._editMultiMode
            onClicked: snapshotManager.endMultiEdit(false)
        }
        ColumnButton {
            objectName: "undoRecallButton"
            text: qsTr("Undo Snapshot") + phrase.isTranslatable + "\n" + qsTr("Recall") + phrase.isTranslatable
            visible: !menu._editMultiMode
            enabled: !snapshotManager.loading && !menu.editing && !menu._editMultiMode && menu.undoStack.canUndoSnapshot
            onClicked: snapshotManager.undoSnapshotLoad()
        }
        ColumnButton {
            objectName: "redoRecallButton"
            text: qsTr("Redo Snapshot") + phrase.isTranslatable + "\n" + qsTr("Recall") + phrase.isTranslatable
            visible: !menu._editMultiMode
            enabled: !snapshotManager.loading && !menu.editing && !menu._editMultiMode && menu.undoStack.canRedoSnapshot
            onClicked: snapshotManager.redoSnapshotLoad()
        }
    }

    Column {
        id: rightColumn
        objectName: "sessionRightColumn"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: metrics.marginTop
        spacing: metrics.stripMargin

        ColumnButton {
            objectName: "editButton"
            text: (menu.editing ? qsTr("Done") : qsTr("Edit")) + phrase.isTranslatable
            enabled: !menu._editMultiMode
            onClicked: menu.toggleEdit()
        }
        ColumnButton {
            objectName: "autoUpdateButton"
            text: qsTr("AutoUpdate") + phrase.isTranslatable + ":\n"
                  + (menu.session.autosaveOn ? qsTr("On") : qsTr("Off")) + phrase.isTranslatable
            enabled: !menu.editing && !menu._editMultiMode && !menu.session.autosaveTempDisabled
            onClicked: menu.session.autosaveOn = !menu.session.autosaveOn
        }
        ColumnButton {
            objectName: "crossfadesButton"
            text: qsTr("Fader Crossfades") + phrase.isTranslatable
            onClicked: menu.openCrossfadeEditor()
        }
        ColumnButton {
            objectName: "insertNewButton"
            text: qsTr("Insert New") + phrase.isTranslatable
            enabled: !menu.editing && !menu._editMultiMode
            onClicked: menu.insertNew()
        }
    }

    CommonText {
        objectName: "snapshotCountText"
        anchors.left: list.left
        anchors.bottom: list.top
        anchors.bottomMargin: metrics.marginSmall
        font.pixelSize: metrics.fontSizeMedium
        opacity: list.contentHeight > list.height ? 1 : 0
        text: qsTr("%1 snapshots in total:").arg(list.count) + phrase.isTranslatable

        Behavior on opacity { NumberAnimation { duration: metrics.fastTime } }
    }

    ListView {
        id: list
        objectName: "snapshotList"
        anchors.left: leftColumn.right
        anchors.right: rightColumn.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: metrics.stripMargin
        anchors.topMargin: metrics.marginTop
        clip: true
        spacing: 1
        model: menu.snapshots
        highlightMoveDuration: metrics.fastTime
        highlightRangeMode: menu.editing ? ListView.NoHighlightRange : ListView.ApplyRange
        preferredHighlightBegin: menu.rowsAroundHighlight * menu.rowHeight
        preferredHighlightEnd: height - menu.rowsAroundHighlight * menu.rowHeight

        HoverHandler {
            id: listHover
            objectName: "snapshotListHover"
        }

        delegate: Rectangle {
            id: row

            readonly property QtObject item: model.snapshot
            readonly property bool isCurrent: index === menu.currentRow
            readonly property bool isSelected: index === menu.selectedRow
            // Read again whenever the multi-edit members change (their count announces it).
            readonly property bool inMultiEdit: menu._editMultiMode && !!item && menu.multiEditModel.count >= 0
                                                && menu.multiEditModel.contains(item.indexInSession)

            objectName: "snapshotRow" + index
            width: list.width
            height: menu.rowHeight
            color: inMultiEdit ? colors.lightGrey : isSelected ? menu.snapshotHighlightColor : menu.snapshotDarkBGColor

            MouseArea {
                objectName: "snapshotRowArea"
                anchors.fill: parent
                onClicked: menu.rowClicked(index, row.item)
            }

            Rectangle {
                id: numberSquare
                objectName: "snapshotNumberSquare"
                width: height
                height: parent.height
                color: row.isCurrent && !menu._editMultiMode ? colors.darkRed : menu.snapshotLightBGColor

                CommonText {
                    objectName: "snapshotNumber"
                    anchors.centerIn: parent
                    font.pixelSize: metrics.fontSizeLarge
                    text: index + 1
                }

                Image {
                    objectName: "snapshotGpoIcon"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: metrics.marginSmall
                    width: parent.width / 4
                    height: width
                    fillMode: Image.PreserveAspectFit
                    readonly property int behaviour: row.item ? Number(row.item.gpoSnapshotBehaviour) : 0
                    visible: behaviour === GpioSnapshotTrigger.GpoOn || behaviour === GpioSnapshotTrigger.GpoOff
                    source: behaviour === GpioSnapshotTrigger.GpoOn ? "img/gpio/gpo_on"
                                                                   : behaviour === GpioSnapshotTrigger.GpoOff
                                                                     ? "img/gpio/gpo_off" : ""
                }
            }

            Column {
                anchors.left: numberSquare.right
                anchors.leftMargin: metrics.marginLarge
                anchors.right: buttons.left
                anchors.verticalCenter: parent.verticalCenter

                CommonText {
                    objectName: "snapshotName"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: metrics.fontSizeLarge
                    text: row.item ? row.item.name : ""
                }
                CommonText {
                    objectName: "currentSnapshotHint"
                    visible: row.isCurrent
                    font.pixelSize: metrics.fontSizeSmall
                    text: qsTr("Current Snapshot") + phrase.isTranslatable
                }
            }

            Row {
                id: buttons
                anchors.right: parent.right
                height: parent.height

                CommonText {
                    objectName: "unsavedChangesText"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !!row.item && row.item.hasUnsavedChanges && (menu._editMultiMode || !row.isSelected)
                    horizontalAlignment: Text.AlignRight
                    font.pixelSize: metrics.fontSizeSmall
                    color: colors.updateSnapshot
                    text: qsTr("Unsaved") + phrase.isTranslatable + "\n" + qsTr("Changes") + phrase.isTranslatable
                }
                SnapshotButton {
                    objectName: "updateSnapshotButton"
                    height: parent.height
                    visible: row.isSelected && !menu.editing && !menu._editMultiMode && !!row.item
                             && row.item.hasUnsavedChanges
                    // Dimmed while an update waits for the records of its snapshot.
                    enabled: !snapshotManager.busy
                    text: qsTr("Update") + phrase.isTranslatable
                    iconSource: "img/common/save"
                    onClicked: snapshotManager.saveSnapshot(row.item.indexInSession)
                }
                SnapshotButton {
                    objectName: "fireSnapshotButton"
                    height: parent.height
                    visible: row.isSelected && !menu.editing && !menu._editMultiMode
                    text: (row.isCurrent ? qsTr("Re-Fire") : qsTr("Fire")) + phrase.isTranslatable
                    // The pick is used: the selection follows the current snapshot again.
                    onClicked: {
                        menu.rowPicked = false;
                        snapshotManager.loadSnapshot(row.item.indexInSession);
                    }
                }
                SnapshotButton {
                    objectName: "deleteSnapshotButton"
                    height: parent.height
                    visible: menu.editing && !row.isCurrent
                    text: qsTr("Delete") + phrase.isTranslatable
                    iconSource: "img/common/clear"
                    onClicked: viewStack.openView(deleteConfirmation, qsTr("Confirm delete") + phrase.isTranslatable,
                                                  {"snapshot": row.item}, false)
                }
                SnapshotButton {
                    objectName: "renameSnapshotButton"
                    height: parent.height
                    visible: menu.editing
                    text: qsTr("Rename") + phrase.isTranslatable
                    iconSource: "img/common/presets"
                    onClicked: menu.showNameDialog(row.item)
                }
                Item {
                    objectName: "snapshotDragHandle"
                    width: parent.height
                    height: parent.height
                    visible: menu.editing

                    Image {
                        anchors.centerIn: parent
                        width: parent.width / 2
                        height: width
                        fillMode: Image.PreserveAspectFit
                        source: "img/common/vertical-drag-arrow"
                    }

                    MouseArea {
                        objectName: "snapshotDragArea"
                        anchors.fill: parent
                        preventStealing: true
                        onPressed: list.currentIndex = index
                        // The row moves with its snapshot, so its index is the dragged one's.
                        onPositionChanged: {
                            const point = mapToItem(list.contentItem, mouse.x, mouse.y);
                            const over = list.indexAt(point.x, point.y);
                            if (over >= 0 && over !== index)
                                menu.moveRow(index, over);
                        }
                    }
                }
            }
        }
    }

    Indicator {
        id: crossfadeIndicator
        objectName: "crossfadeIndicator"
        text: qsTr("Crossfade times saved") + phrase.isTranslatable
        subText: qsTr("to snapshot(s)") + phrase.isTranslatable
    }
}
