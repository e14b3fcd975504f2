import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The console overview: every bank at once, the master bank, the unassigned channels and the
// spill set, and the editing of the layout. The editing mode is the shared view state's
// overview mode; the drops of every part of the view are decided here, so that the parts only
// say where a channel came from and where it was dropped.
View {
    id: overviewRoot

    readonly property int mode: UIViewState.overviewMode
    readonly property bool editing: mode >= OverviewMode.Edit
    readonly property bool bankEditing: mode === OverviewMode.EditBanks || mode === OverviewMode.EditOrganizeBanks
    readonly property bool hasMasterBank: !!uiModel.masterBank
    readonly property int channelsPerBank: settings.channelsPerBank
    readonly property real bankWidth: channelsPerBank * metrics.stripWidth
    readonly property int numberOfScreens: settings.numberOfScreens
    readonly property int visibleBankCount: Math.max(1, numberOfScreens - (hasMasterBank ? 1 : 0))
    readonly property real editScale: editing ? 0.8 : 1.0

    // Bank numbers picked for removal, in picking order.
    property var _pickedBanks: []
    readonly property int _pickedBankCount: _pickedBanks.length
    // What is being dragged: an object with `channel`, `dragType` and `sourceModel`.
    property var dragSource: null
    readonly property bool dragActive: !!dragSource
    // Channels parked on the strips at the screen boundaries: { channel, source, area }.
    property var parked: []
    property bool surfaceBindingsEnabled: true

    function setMode(newMode) {
        UIViewState.overviewMode = newMode;
    }

    function bankPicked(number) {
        return _pickedBanks.indexOf(number) >= 0;
    }

    // Picks or unpicks a bank for removal; a pick that would leave fewer than the minimum
    // number of banks is refused.
    function toggleBankPick(number) {
        const index = _pickedBanks.indexOf(number);
        if (index >= 0) {
            const remaining = _pickedBanks.slice();
            remaining.splice(index, 1);
            _pickedBanks = remaining;
            return true;
        }
        if (bankManager.bankCount - (_pickedBankCount + 1) < bankManager.minBankCount)
            return false;
        _pickedBanks = _pickedBanks.concat([number]);
        return true;
    }

    function bankClicked(bank) {
        if (!bank)
            return;
        if (mode === OverviewMode.EditBanks) {
            toggleBankPick(bank.bankNumber);
        } else if (mode === OverviewMode.EditSetMasterBank && bank !== uiModel.masterBank) {
            setMode(OverviewMode.Edit);
            surfaceBindingsEnabled = false;
            uiModel.masterBank = bank;
            surfaceBindingsEnabled = true;
        }
    }

    function channelClicked(channel) {
        if (mode !== OverviewMode.None || !channel)
            return;
        uiModel.selectChannel(channel);
        channelView.positionViewAtChannel(channel);
        overviewRoot.closeView();
    }

    function removePickedBanks() {
        const numbers = _pickedBanks;
        channelView.currentLayerIndex = 0;
        for (let i = 0; i < numbers.length; ++i)
            bankManager.removeBank(numbers[i]);
        _pickedBanks = [];
    }

    function isParked(channel) {
        for (let i = 0; i < parked.length; ++i) {
            if (parked[i].channel === channel)
                return true;
        }
        return false;
    }

    function parkedOn(area) {
        return parked.filter(function (entry) { return entry.area === area; });
    }

    function unpark(channel) {
        parked = parked.filter(function (entry) { return entry.channel !== channel; });
    }

    // Refreshes the channel's place in its source, so that a view of it that was dragged away
    // comes back; a channel of the spill set has nothing to come back to.
    function restore(source) {
        if (!source || !source.channel || source.dragType === OverviewDragType.DragFromDashboard)
            return;
        const channel = source.channel;
        if (source.dragType === OverviewDragType.DragFromUnused) {
            const unused = uiModel.unusedChannels;
            const row = unused.indexOf(channel);
            if (row >= 0)
                unused.insertRow(row, unused.removeRow(row));
        } else {
            const bank = source.sourceModel;
            const row = channel.indexInBank;
            if (bank && row >= 0 && bank.channelAt(row) === channel)
                bank.insertRow(row, bank.removeRow(row));
        }
    }

    function takeFromSource(source) {
        const channel = source.channel;
        if (source.dragType === OverviewDragType.DragFromUnused)
            return uiModel.unusedChannels.removeChannel(channel);
        if (source.dragType === OverviewDragType.DragFromBank && source.sourceModel
                && source.sourceModel.channelAt(channel.indexInBank) === channel)
            return source.sourceModel.removeRow(channel.indexInBank);
        return null;
    }

    // A channel dropped on a position of a bank (or of the master bank, which takes no channel
    // of the spill set): the occupant goes to the unassigned channels and the channel takes
    // its place. Whether the drop was taken.
    function dropOnPosition(source, bank, row, masterBank) {
        if (mode !== OverviewMode.Edit || !source || !source.channel || !bank)
            return false;
        const channel = source.channel;
        if (source.dragType === OverviewDragType.DragFromDashboard) {
            if (masterBank)
                return false;
            uiModel.pinnedChannels.removeChannel(channel);
            return true;
        }
        const occupant = bank.channelAt(row);
        if (occupant === channel) {
            unpark(channel);
            return true;
        }
        const target = occupant ? occupant.indexInBank : row;
        if (occupant)
            uiModel.unusedChannels.appendRow(bank.removeRow(target));
        takeFromSource(source);
        bank.insertRow(target, channel);
        unpark(channel);
        return true;
    }

    // A channel dropped on the unassigned channels leaves the surface; one of the spill set
    // only leaves the spill set, since it stays in its bank.
    function dropOnUnassigned(source) {
        if (mode !== OverviewMode.Edit || !source || !source.channel)
            return false;
        const channel = source.channel;
        if (source.dragType === OverviewDragType.DragFromDashboard) {
            uiModel.pinnedChannels.removeChannel(channel);
            return true;
        }
        takeFromSource(source);
        uiModel.unusedChannels.appendRow(channel);
        unpark(channel);
        return true;
    }

    function spillSetAccepts(source) {
        const pinned = uiModel.pinnedChannels;
        return !!source && !!source.channel && source.dragType !== OverviewDragType.DragFromDashboard
                && !pinned.containsChannel(source.channel) && pinned.length < channelsPerBank;
    }

    // A channel dropped on the spill set is pinned and stays where it was.
    function dropOnSpillSet(source) {
        if (mode !== OverviewMode.Edit || !spillSetAccepts(source))
            return false;
        uiModel.pinnedChannels.appendRow(source.channel);
        restore(source);
        return true;
    }

    function unpinFromSpillSet(source) {
        if (mode !== OverviewMode.Edit || !source || source.dragType !== OverviewDragType.DragFromDashboard)
            return false;
        uiModel.pinnedChannels.removeChannel(source.channel);
        return true;
    }

    // A pinned channel dragged over another pinned channel takes its row.
    function movePinned(source, row) {
        if (mode !== OverviewMode.Edit || !source || source.dragType !== OverviewDragType.DragFromDashboard)
            return false;
        const pinned = uiModel.pinnedChannels;
        const from = pinned.indexOf(source.channel);
        if (from < 0 || from === row || row < 0 || row >= pinned.length)
            return false;
        pinned.moveChannel(from, row);
        return true;
    }

    // A channel dropped on a parking strip stays there until it is picked up again.
    function park(source, area) {
        if (mode !== OverviewMode.Edit || !source || !source.channel
                || source.dragType === OverviewDragType.DragFromDashboard)
            return false;
        const channel = source.channel;
        const entry = { channel: channel, source: { channel: channel, dragType: source.dragType,
                                                    sourceModel: source.sourceModel }, area: area };
        parked = parked.filter(function (other) { return other.channel !== channel; }).concat([entry]);
        return true;
    }

    function putBackParked() {
        const entries = parked;
        parked = [];
        for (let i = 0; i < entries.length; ++i)
            restore(entries[i].source);
    }

    title: qsTr("Console Overview") + phrase.isTranslatable
    titleColor: colors.inputChannel
    viewMode: ViewMode.FullScreen
    width: settings.screenWidth * numberOfScreens
    height: settings.screenHeight

    onModeChanged: {
        _pickedBanks = [];
        if (mode !== OverviewMode.Edit)
            putBackParked();
    }
    onViewStatusChanged: {
        if (viewStatus === ViewStatus.Hidden || viewStatus === ViewStatus.Cached) {
            setMode(OverviewMode.None);
            _pickedBanks = [];
        }
    }
    Component.onCompleted: bankManager.masterBank = uiModel.masterBank

    Connections {
        target: uiModel
        function onMasterBankChanged() {
            bankManager.masterBank = uiModel.masterBank;
        }
    }

    topBarActions: [
        Action {
            id: editAction
            objectName: "editAction"
            text: qsTr("Edit") + phrase.isTranslatable
            checkable: true
            checked: overviewRoot.editing
            enabled: !overviewRoot.bankEditing
            onTriggered: {
                overviewRoot.setMode(overviewRoot.mode === OverviewMode.None ? OverviewMode.Edit : OverviewMode.None);
                checked = Qt.binding(function () { return overviewRoot.editing; });
            }
        },
        Action {
            id: setMasterAction
            objectName: "setMasterAction"
            text: qsTr("Set Master") + phrase.isTranslatable
            checkable: true
            checked: overviewRoot.mode === OverviewMode.EditSetMasterBank
            enabled: overviewRoot.editing && !overviewRoot.bankEditing && !overviewRoot.hasMasterBank
            onTriggered: {
                overviewRoot.setMode(overviewRoot.mode === OverviewMode.EditSetMasterBank ? OverviewMode.Edit
                                                                                 : OverviewMode.EditSetMasterBank);
                checked = Qt.binding(function () { return overviewRoot.mode === OverviewMode.EditSetMasterBank; });
            }
        },
        Action {
            objectName: "clearMasterAction"
            text: qsTr("Clear Master") + phrase.isTranslatable
            enabled: overviewRoot.editing && !overviewRoot.bankEditing && overviewRoot.hasMasterBank
            onTriggered: {
                overviewRoot.setMode(OverviewMode.Edit);
                uiModel.masterBank = null;
            }
        },
        Action {
            id: editBanksAction
            objectName: "editBanksAction"
            text: qsTr("Edit Banks") + phrase.isTranslatable
            checkable: true
            checked: overviewRoot.bankEditing
            enabled: overviewRoot.editing
            onTriggered: {
                overviewRoot.setMode(overviewRoot.mode === OverviewMode.EditBanks ? OverviewMode.Edit : OverviewMode.EditBanks);
                checked = Qt.binding(function () { return overviewRoot.bankEditing; });
            }
        },
        Action {
            id: swapBanksAction
            objectName: "swapBanksAction"
            text: qsTr("Swap Banks") + phrase.isTranslatable
            checkable: true
            checked: overviewRoot.mode === OverviewMode.EditOrganizeBanks
            enabled: overviewRoot.bankEditing
            onTriggered: {
                overviewRoot.setMode(overviewRoot.mode === OverviewMode.EditOrganizeBanks ? OverviewMode.EditBanks
                                                                                 : OverviewMode.EditOrganizeBanks);
                checked = Qt.binding(function () { return overviewRoot.mode === OverviewMode.EditOrganizeBanks; });
            }
        },
        Action {
            objectName: "addBankAction"
            text: qsTr("Add Bank") + phrase.isTranslatable
            enabled: overviewRoot.mode === OverviewMode.EditBanks && bankManager.bankCount < bankManager.maxBankCount
            onTriggered: bankManager.addBank()
        },
        Action {
            objectName: "removeBanksAction"
            text: qsTr("Remove Banks") + phrase.isTranslatable
            enabled: overviewRoot.mode === OverviewMode.EditBanks && overviewRoot._pickedBankCount > 0
            onTriggered: viewStack.openView(removeBanksConfirmation, qsTr("Confirm Remove Bank") + phrase.isTranslatable,
                                            {}, false)
        }
    ]

    Component {
        id: removeBanksConfirmation

        ConfirmDialog {
            title: qsTr("Confirm Remove Bank") + phrase.isTranslatable
            text: qsTr("You are going to delete %1 bank(s). Channels will be moved to unassigned channels. Continue?")
                  .arg(overviewRoot._pickedBankCount) + phrase.isTranslatable
            onOkClicked: overviewRoot.removePickedBanks()
        }
    }

    readonly property real unassignedWidth: width - bankWidth
    readonly property real unassignedCellHeight: metrics.outputBlockHeight / 2
    readonly property int unassignedColumns: Math.max(1, Math.floor(unassignedWidth / metrics.stripWidth))
    readonly property real unassignedHeight: {
        const rows = Math.ceil(uiModel.unusedChannels.length / unassignedColumns);
        return Math.min(7 * unassignedCellHeight, Math.max(128, rows * unassignedCellHeight));
    }
    readonly property real titleHeight: metrics.fontSizeMedium * 2

    OverviewBanks {
        id: banks
        objectName: "overviewBanks"
        overview: overviewRoot
        x: 0
        y: 0
        width: overviewRoot.bankWidth * overviewRoot.visibleBankCount
        height: overviewRoot.height - overviewRoot.unassignedHeight - overviewRoot.titleHeight
        transformOrigin: Item.Top
        scale: overviewRoot.editScale
    }

    OverviewMasterBank {
        id: masterBank
        objectName: "overviewMasterBank"
        overview: overviewRoot
        anchors.right: parent.right
        y: 0
        width: overviewRoot.bankWidth
        height: metrics.outputBlockHeight
        visible: overviewRoot.hasMasterBank
    }

    OverviewUnassignedGrid {
        id: unassignedGrid
        objectName: "overviewUnassignedGrid"
        overview: overviewRoot
        x: 0
        y: overviewRoot.height - height
        width: overviewRoot.unassignedWidth
        height: overviewRoot.unassignedHeight
        cellHeight: overviewRoot.unassignedCellHeight
        transformOrigin: Item.Bottom
        scale: overviewRoot.editScale
    }

    OverviewDashboard {
        id: dashboard
        objectName: "overviewDashboard"
        overview: overviewRoot
        anchors.right: parent.right
        y: overviewRoot.height - height
        width: overviewRoot.bankWidth
        height: overviewRoot.unassignedHeight
        transformOrigin: Item.Bottom
        scale: overviewRoot.editScale
    }

    Repeater {
        model: overviewRoot.numberOfScreens - 1

        OverviewScreenEdgeArea {
            objectName: "overviewScreenEdgeArea"
            overview: overviewRoot
            area: index
            x: (index + 1) * settings.screenWidth - width / 2
            y: 0
            width: metrics.stripWidth / 2
            height: overviewRoot.height
            visible: overviewRoot.mode === OverviewMode.Edit
        }
    }

    // What is dragged is drawn here, above every part of the view.
    Item {
        id: dragLayerItem
        objectName: "overviewDragLayer"
        anchors.fill: parent
        z: 10
    }
    readonly property Item dragLayer: dragLayerItem
}
