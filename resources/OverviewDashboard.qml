import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The spill set of the console overview: the pinned channels in a row aligned to the right. A
// channel dropped on it is pinned and stays where it was; a pinned channel dragged over another
// takes its place, and dropped above the spill set it is unpinned.
Item {
    id: dashboard

    property QtObject overview: null
    readonly property int mode: overview ? overview.mode : OverviewMode.None
    readonly property QtObject pinned: uiModel.pinnedChannels
    readonly property bool full: pinned.length >= settings.channelsPerBank
    readonly property alias titleText: title.text

    function dropChannel(source) {
        return !!overview && overview.dropOnSpillSet(source);
    }

    CommonText {
        id: title
        objectName: "dashboardTitle"
        anchors.right: parent.right
        anchors.bottom: parent.top
        opacity: dashboard.overview && dashboard.overview.editing && !dashboard.overview.dragActive ? 0.5 : 1
        text: {
            if (dashboard.overview && dashboard.overview.dragActive)
                return (dashboard.full ? qsTr("Spill Set Full") : qsTr("Drop to add to Spill Set")) + phrase.isTranslatable;
            if (dashboard.mode !== OverviewMode.None)
                return qsTr("Spill Set") + phrase.isTranslatable;
            return dashboard.pinned.length + qsTr(" channel(s) in Spill Set:") + phrase.isTranslatable;
        }
    }

    // Dropped above the spill set, a pinned channel leaves it.
    DropArea {
        objectName: "unpinDropArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.top
        height: metrics.outputBlockHeight
        keys: ["overviewChannel"]
        enabled: dashboard.mode === OverviewMode.Edit && !!dashboard.overview && dashboard.overview.dragActive
                 && dashboard.overview.dragSource.dragType === OverviewDragType.DragFromDashboard
        onDropped: {
            if (dashboard.overview.unpinFromSpillSet(drop.source))
                drop.accept();
            else
                drop.accepted = false;
        }
    }

    DropArea {
        objectName: "dashboardDropArea"
        anchors.fill: parent
        keys: ["overviewChannel"]
        enabled: dashboard.mode === OverviewMode.Edit
        onDropped: {
            if (dashboard.dropChannel(drop.source))
                drop.accept();
            else
                drop.accepted = false;
        }
    }

    Row {
        objectName: "pinnedRow"
        anchors.right: parent.right
        anchors.top: parent.top

        Repeater {
            model: dashboard.pinned

            Item {
                width: metrics.stripWidth
                height: metrics.outputBlockHeight / 2

                OverviewChannelDelegate {
                    objectName: "overviewPinned"
                    anchors.fill: parent
                    overview: dashboard.overview
                    channel: model.channel ? model.channel : null
                    sourceModel: dashboard.pinned
                    row: index
                    dragType: OverviewDragType.DragFromDashboard
                    small: true
                    acceptsDrops: false
                }

                DropArea {
                    anchors.fill: parent
                    keys: ["overviewChannel"]
                    onEntered: {
                        if (dashboard.overview)
                            dashboard.overview.movePinned(drag.source, index);
                    }
                }
            }
        }
    }
}
