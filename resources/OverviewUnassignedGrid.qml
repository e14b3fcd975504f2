import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The unassigned channels of the console overview as small output blocks. A channel dropped on
// the grid, or on the half block above it, leaves the surface and is appended to the list.
Item {
    id: unassigned

    property QtObject overview: null
    property real cellHeight: metrics.outputBlockHeight / 2
    readonly property int mode: overview ? overview.mode : OverviewMode.None
    readonly property int count: uiModel.unusedChannels.length
    readonly property alias titleText: title.text

    function dropChannel(source) {
        return !!overview && overview.dropOnUnassigned(source);
    }

    CommonText {
        id: title
        objectName: "unassignedTitle"
        anchors.left: parent.left
        anchors.bottom: parent.top
        opacity: unassigned.overview && unassigned.overview.editing && !unassigned.overview.dragActive ? 0.5 : 1
        text: {
            if (unassigned.overview && unassigned.overview.dragActive)
                return qsTr("Drop to unassign from surface") + phrase.isTranslatable;
            if (unassigned.mode !== OverviewMode.None)
                return qsTr(" Unassigned Channels") + phrase.isTranslatable;
            if (unassigned.count > 0)
                return unassigned.count + qsTr(" unassigned channel(s):") + phrase.isTranslatable;
            return "";
        }
    }

    GridView {
        id: grid
        objectName: "unassignedGridView"
        anchors.fill: parent
        clip: true
        cellWidth: metrics.stripWidth
        cellHeight: unassigned.cellHeight
        model: uiModel.unusedChannels

        delegate: OverviewChannelDelegate {
            objectName: "overviewUnassigned"
            overview: unassigned.overview
            width: metrics.stripWidth
            height: unassigned.cellHeight
            channel: model.channel ? model.channel : null
            sourceModel: uiModel.unusedChannels
            row: index
            dragType: OverviewDragType.DragFromUnused
            small: true
            acceptsDrops: false
        }
    }

    DropArea {
        objectName: "unassignedDropArea"
        anchors.fill: parent
        anchors.topMargin: -metrics.outputBlockHeight / 2
        keys: ["overviewChannel"]
        enabled: unassigned.mode === OverviewMode.Edit
        onDropped: {
            if (unassigned.dropChannel(drop.source))
                drop.accept();
            else
                drop.accepted = false;
        }
    }
}
