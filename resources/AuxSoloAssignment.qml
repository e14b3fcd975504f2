import QtQuick 2.15
import kestrune 1.0

// While the preference asks for it, soloing an aux bus puts the first input channel's send
// to it on the faders, and ending the solo takes that send off again.
Connections {
    // Any strip's channel: only an aux bus is followed.
    property QtObject channel: null

    // The aux sends of a channel's send list; the list offers them as a property and as a
    // function of the same name, and a lookup may find either.
    function auxSendsOf(sendList) {
        if (!sendList)
            return null;
        return typeof sendList.auxSends === "function" ? sendList.auxSends() : sendList.auxSends;
    }

    function assign(soloed) {
        if (!uiModel.session.preferences.soloAssignsAuxesToFaders)
            return;
        const channels = uiModel.session.channels;
        const input = channels ? channels.firstInputChannel() : null;
        if (!input || !input.sends)
            return;
        const auxSends = auxSendsOf(input.sends);
        if (!auxSends)
            return;
        let match = -1;
        for (let j = 0; j < auxSends.count; ++j) {
            const send = auxSends.sendAt(j);
            if (send && send.busId === channel.busId) {
                match = j;
                break;
            }
        }
        if (match < 0)
            return;
        if (soloed) {
            channelContent.selectedAuxIndex = match;
            selectChannelBlock(StripBlockType.AuxBlock);
            channelContent.soloAssignedAuxesToFaders = true;
        } else if (channelContent.selectedAuxIndex === match) {
            clearSelectedChannelBlock();
        }
    }

    target: channel && channel.type === Kestrune.StripTypeAux ? channel : null
    // The handler runs with this object as its scope: the names are looked up here.
    function onSoloEnabledChanged() {
        assign(channel.soloEnabled);
    }
}
