import QtQml 2.15
import kestrune 1.0

// Opens the presets view for a channel as its set-up page offers it: a preset of the whole
// channel, with the copy scopes its kind of channel has. Solo channels have no presets.
QtObject {
    // The copy scopes a preset of each kind of channel offers.
    function scopesFor(type, controlMode) {
        const S = ChannelCopyScope;
        const processing = [S.InputTrimAndPolarity, S.InputDelay, S.Filters, S.Valvora, S.Equaliser, S.Dynamics1,
                            S.Dynamics2];
        const bus = [S.ChannelName, S.ChannelStereoAndAmm, S.ChannelBusMode, S.ChannelMute, S.ChannelGain]
                    .concat(processing);
        switch (type) {
        case Kestrune.StripTypeInput:
            return [S.ChannelName, S.ChannelStereoAndAmm, S.ChannelMute, S.ChannelGain, S.InputTrimAndPolarity,
                    S.InputWidthAndBalance, S.LcrBlend, S.InputDelay, S.InputSocketProperties, S.InputRoute,
                    S.Filters, S.Valvora, S.Equaliser, S.Dynamics1, S.Dynamics2, S.AuxSends, S.GroupAssigns, S.Pan];
        case Kestrune.StripTypeAux:
            return bus;
        case Kestrune.StripTypeGroup:
            return bus.concat([S.GroupAssigns]);
        case Kestrune.StripTypeMaster:
            return bus.filter(function (scope) { return scope !== S.ChannelBusMode; });
        case Kestrune.StripTypeMatrix:
            return [S.ChannelName, S.ChannelMute, S.ChannelGain].concat(processing);
        case Kestrune.StripTypeSolo:
            return [S.ChannelName, S.ChannelMute, S.ChannelGain, S.InputDelay, S.Filters, S.Equaliser];
        case Kestrune.StripTypeControlGroup:
            return controlMode === ControlGroupMode.MuteGroup
                    ? [S.ChannelName, S.ChannelMute, S.ControlGroupMembers]
                    : [S.ChannelName, S.ChannelMute, S.ChannelGain, S.ControlGroupMembers];
        default:
            return [];
        }
    }

    function open(channel) {
        if (!channel)
            return;
        const groupMode = channel.type === Kestrune.StripTypeControlGroup ? channel.controlMode : -1;
        openPresetsView({
            channel: channel,
            allowedScopes: scopesFor(channel.type, groupMode),
            creationScope: Preset.ChannelScope,
            excludedChannelTypes: [Kestrune.StripTypeSolo]
        });
    }
}
