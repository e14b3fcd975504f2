import QtQml 2.15
import kestrune 1.0

// Which blocks a kind of channel has, for the views that copy, recall or protect them. Each
// function takes a channel or its strip type.
QtObject {
    function stripTypeOf(channel) {
        if (typeof channel === "number")
            return channel;
        return channel ? channel.type : Kestrune.StripTypeEmpty;
    }

    function isOneOf(channel, types) {
        return types.indexOf(stripTypeOf(channel)) !== -1;
    }

    function hasEqualiser(channel) {
        return isOneOf(channel, [Kestrune.StripTypeInput, Kestrune.StripTypeAux, Kestrune.StripTypeGroup,
                                 Kestrune.StripTypeMaster, Kestrune.StripTypeSolo, Kestrune.StripTypeMatrix]);
    }

    function hasDynamics(channel) {
        return isOneOf(channel, [Kestrune.StripTypeInput, Kestrune.StripTypeAux, Kestrune.StripTypeGroup,
                                 Kestrune.StripTypeMaster, Kestrune.StripTypeMatrix]);
    }

    function hasInputProcessing(channel) {
        return hasEqualiser(channel);
    }

    function hasValvora(channel) {
        return hasDynamics(channel);
    }

    function hasInserts(channel) {
        return hasDynamics(channel);
    }

    function hasAuxSends(channel) {
        return isOneOf(channel, [Kestrune.StripTypeInput]);
    }

    function hasGroupSends(channel) {
        return isOneOf(channel, [Kestrune.StripTypeInput, Kestrune.StripTypeGroup]);
    }

    function isBusChannel(channel) {
        return isOneOf(channel, [Kestrune.StripTypeAux, Kestrune.StripTypeGroup]);
    }

    function hasPan(channel) {
        return isOneOf(channel, [Kestrune.StripTypeInput]);
    }
}
