import QtQuick 2.15
import kestrune 1.0

// The gang editor of a channel view: opens the channel picker with the members of the
// channel's gang (or the channel alone), records what is picked and unpicked while it is open,
// and on OK makes the gang of the picked channels.
QtObject {
    id: manager

    property QtObject channel: null
    property QtObject picker: null
    property var _initialMembers: []
    property var _picked: []
    property var _unpicked: []

    // The channels of the gang, found by walking every bank position, then the master bank,
    // then the unassigned channels.
    function gangMembers(gang) {
        const members = [];
        const keep = function (candidate) {
            if (candidate && gang.contains(candidate) && members.indexOf(candidate) < 0)
                members.push(candidate);
        };
        const banks = uiModel.banks;
        for (let row = 0; row < banks.count; ++row) {
            const bank = banks.bankAt(row);
            for (let position = 0; position < settings.channelsPerBank; ++position)
                keep(bank.channelAt(position));
        }
        if (uiModel.masterBank) {
            for (let position = 0; position < settings.channelsPerBank; ++position)
                keep(uiModel.masterBank.channelAt(position));
        }
        const unused = uiModel.unusedChannels;
        for (let row = 0; row < unused.length; ++row)
            keep(unused.channel(row));
        return members;
    }

    function openGangEditor() {
        if (!channel) {
            console.log("Channel property not set for ChannelGangManager");
            return null;
        }
        const gang = channel.currentGang();
        _initialMembers = gang ? gangMembers(gang) : [channel];
        _picked = [];
        _unpicked = [];
        const limit = settings.maxChannelsInGang;
        picker = openChannelPicker(_initialMembers.slice(), [],
                                   [Kestrune.StripTypeControlGroup, Kestrune.StripTypeSolo], channel, true, limit,
                                   qsTr("Select up to %1 channels").arg(limit) + phrase.isTranslatable);
        if (picker) {
            picker.itemPicked.connect(_onItemPicked);
            picker.itemRemoved.connect(_onItemRemoved);
            picker.selectionDone.connect(_onSelectionDone);
        }
        return picker;
    }

    function _without(list, item) {
        return list.filter(function (other) { return other !== item; });
    }

    function _onItemPicked(item) {
        if (_unpicked.indexOf(item) >= 0)
            _unpicked = _without(_unpicked, item);
        else if (_picked.indexOf(item) < 0)
            _picked = _picked.concat([item]);
    }

    function _onItemRemoved(item) {
        if (_picked.indexOf(item) >= 0)
            _picked = _without(_picked, item);
        else if (_unpicked.indexOf(item) < 0)
            _unpicked = _unpicked.concat([item]);
    }

    function _onSelectionDone(items) {
        if (!channel) {
            _release();
            return;
        }
        let gang = channel.currentGang();
        if (!gang)
            gang = gangManager.createChannelGang();
        for (let i = 0; i < _unpicked.length; ++i) {
            if (gang.contains(_unpicked[i]))
                _unpicked[i].removeFromGang();
        }
        // An initial member the user unpicked stays out.
        const joining = _picked.concat(_initialMembers.filter(function (member) {
            return _unpicked.indexOf(member) < 0;
        }));
        for (let i = 0; i < joining.length; ++i) {
            if (!gang.contains(joining[i]))
                joining[i].assignToGang(gang);
        }
        _release();
        gangManager.validateGangs();
    }

    function _release() {
        if (picker) {
            picker.itemPicked.disconnect(_onItemPicked);
            picker.itemRemoved.disconnect(_onItemRemoved);
            picker.selectionDone.disconnect(_onSelectionDone);
        }
        picker = null;
        _picked = [];
        _unpicked = [];
        _initialMembers = [];
    }

    // Another channel in the view closes the picker of the previous one.
    onChannelChanged: {
        if (picker) {
            const open = picker;
            _release();
            open.closeView();
        }
    }
}
