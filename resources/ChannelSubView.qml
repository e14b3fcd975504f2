import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The frame of a page that shows one channel: the page frame with the channel, its name as
// the default subtitle and the strip types the page is not offered for. The title, title
// colour, top-bar actions and view status are the page frame's own.
View {
    id: subView

    // The channel facade the page shows, or null.
    property QtObject channel: null
    // Strip types (Kestrune.StripType...) the page does not show.
    property var excludedChannelTypes: []
    // The shown channel is of an excluded type.
    readonly property bool channelExcluded: excludes(channel)
    // The view stack shows this page on top.
    readonly property bool isActive: viewStatus === ViewStatus.Active

    // Whether a channel is of a type this page is not offered for.
    function excludes(candidate) {
        if (!candidate)
            return false;
        for (var i = 0; i < excludedChannelTypes.length; ++i) {
            if (excludedChannelTypes[i] === candidate.type)
                return true;
        }
        return false;
    }

    subtitle: channel ? channel.name : ""
}
