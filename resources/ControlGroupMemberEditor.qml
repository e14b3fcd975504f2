import QtQml 2.15
import kestrune 1.0

// Edits the members of a control group through the channel picker: the picker opens with the
// group's members selected, picks and removals are collected while it is open, and on its
// done the removals, then the additions go to the group.
QtObject {
    id: editor

    // The control-group channel facade.
    property QtObject channel: null
    // Member edits waiting for the picker's done.
    property var pendingAdditions: []
    property var pendingRemovals: []
    property QtObject picker: null

    function editMembers() {
        if (!channel)
            return;
        if (picker)
            onClosed();
        const members = [];
        for (let i = 0; i < channel.channelModel.length; ++i)
            members.push(channel.channelModel.channel(i));
        pendingAdditions = [];
        pendingRemovals = [];
        picker = openChannelPicker(members, [channel], [Kestrune.StripTypeSolo, channel.type], null, true, -1, "");
        if (!picker)
            return;
        picker.itemPicked.connect(onPicked);
        picker.itemRemoved.connect(onRemoved);
        picker.selectionDone.connect(onDone);
        picker.closeView.connect(onClosed);
    }

    function without(list, item) {
        return list.filter(function (entry) { return entry !== item; });
    }

    function onPicked(item) {
        pendingRemovals = without(pendingRemovals, item);
        pendingAdditions = without(pendingAdditions, item).concat([item]);
    }

    function onRemoved(item) {
        pendingAdditions = without(pendingAdditions, item);
        pendingRemovals = without(pendingRemovals, item).concat([item]);
    }

    function onDone() {
        if (channel) {
            if (pendingRemovals.length > 0)
                channel.removeChannels(pendingRemovals);
            if (pendingAdditions.length > 0)
                channel.addChannels(pendingAdditions);
        }
        onClosed();
    }

    function onClosed() {
        pendingAdditions = [];
        pendingRemovals = [];
        if (!picker)
            return;
        picker.itemPicked.disconnect(onPicked);
        picker.itemRemoved.disconnect(onRemoved);
        picker.selectionDone.disconnect(onDone);
        picker.closeView.disconnect(onClosed);
        picker = null;
    }
}
