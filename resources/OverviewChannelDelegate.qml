import QtQuick 2.15
import kestrune 1.0

// One position of the console overview: the channel's output block (selected while it is the
// console's selection or while its fader or rotary is touched), or an outline while editing an
// empty position. In Edit mode the channel can be dragged and the position takes dropped
// channels; while its bank is on screen the position binds the work surface's strip controls.
Item {
    id: delegate

    property QtObject overview: null
    property QtObject channel: null
    // The bank, the master bank, the unassigned channels or the spill set the channel is in.
    property QtObject sourceModel: null
    property int row: 0
    property int dragType: OverviewDragType.DragFromBank
    property bool masterBank: false
    // A view of a channel parked on a parking strip, which shows it although it is parked.
    property bool parkingView: false
    // Shown as a small output block (the unassigned channels, the spill set, the parking strips).
    property bool small: false
    // Whether the position takes dropped channels (bank and master bank positions do).
    property bool acceptsDrops: dragType === OverviewDragType.DragFromBank
    property bool bound: false
    property int sectionIndex: 0
    readonly property int mode: overview ? overview.mode : OverviewMode.None
    readonly property bool parked: !parkingView && !!channel && !!overview && overview.parked.length > 0 && overview.isParked(channel)
    readonly property bool showsChannel: !!channel && !parked
    readonly property bool selected: !!channel && (channel === uiModel.currentSelection || channel.faderTouched
                                                   || channel.rotaryTouched)
    readonly property bool dragging: dragArea.drag.active
    readonly property alias tile: tile

    signal dropped(bool taken)
    signal dragEntered()

    // Ends a drag of this position's channel: a refused drop puts the channel back where it
    // was, except for a channel of the spill set.
    function finishDrag() {
        const action = tile.Drag.drop();
        const taken = action !== Qt.IgnoreAction;
        if (!taken && overview)
            overview.restore(delegate);
        dropped(taken);
        return taken;
    }

    function dropHere(source) {
        if (!overview || !acceptsDrops)
            return false;
        return overview.dropOnPosition(source, sourceModel, row, masterBank);
    }

    Rectangle {
        objectName: "emptyOutline"
        anchors.fill: parent
        anchors.margins: 2
        color: "transparent"
        border.color: colors.lightGrey
        border.width: 1
        radius: metrics.radiusSmall
        visible: !delegate.showsChannel && delegate.mode === OverviewMode.Edit && delegate.acceptsDrops
    }

    MouseArea {
        id: dragArea
        objectName: "positionMouseArea"
        anchors.fill: parent
        enabled: delegate.showsChannel
        drag.target: delegate.mode === OverviewMode.Edit ? tile : null
        onClicked: {
            if (delegate.overview)
                delegate.overview.channelClicked(delegate.channel);
        }
        onReleased: {
            if (delegate.dragging)
                delegate.finishDrag();
        }
    }

    OverviewStripTile {
        id: tile
        objectName: "positionTile"
        width: delegate.width
        height: delegate.height
        channel: delegate.channel
        small: delegate.small
        active: delegate.selected
        visible: delegate.showsChannel
        Drag.active: delegate.dragging
        Drag.keys: ["overviewChannel"]
        Drag.source: delegate
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
        Drag.onActiveChanged: {
            if (delegate.overview)
                delegate.overview.dragSource = Drag.active ? delegate : null;
        }

        states: State {
            when: delegate.dragging && !!delegate.overview
            ParentChange { target: tile; parent: delegate.overview.dragLayer }
        }

        Text {
            objectName: "spillMark"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: metrics.marginSmall
            color: colors.cgChannel
            font.pixelSize: metrics.fontSizeSmall
            text: "\u21F5"
            visible: !!delegate.channel && delegate.channel.type === Kestrune.StripTypeControlGroup
                     && !!uiModel.cgSpillModel && uiModel.cgSpillModel === delegate.channel.spillSelection
        }
    }

    DropArea {
        objectName: "positionDropArea"
        anchors.fill: parent
        keys: ["overviewChannel"]
        enabled: delegate.acceptsDrops && delegate.mode === OverviewMode.Edit
        onDropped: {
            if (delegate.dropHere(drop.source))
                drop.accept();
            else
                drop.accepted = false;
        }
        onEntered: delegate.dragEntered()
    }

    // A channel arriving at the position grows into it.
    NumberAnimation {
        id: arrival
        target: tile
        property: "scale"
        from: 1.2
        to: 1
        duration: metrics.slowTime
        easing.type: Easing.OutElastic
    }
    onChannelChanged: {
        if (channel)
            arrival.restart();
    }

    OverviewStripBindings {
        objectName: "positionBindings"
        channel: delegate.channel
        bound: delegate.bound && !!delegate.overview && delegate.overview.surfaceBindingsEnabled
               && delegate.overview.visible
        shown: delegate.visible
        sectionIndex: delegate.sectionIndex
        index: delegate.row
    }
}
