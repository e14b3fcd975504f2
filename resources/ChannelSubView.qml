import QtQuick 2.15
import Quorvel.Components 2.0
import kestrune 1.0

// The frame of a page that shows one channel: the page frame with the channel, its name as
// the default subtitle and the strip types the page is not offered for. The title, title
// colour, top-bar actions and view status are the page frame's own. While the page is in use
// it follows the console's selection; it closes when the selection leaves it nothing to show.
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
    // Whether a new selection of the console becomes this page's channel.
    property bool followsSelection: true
    // The page is being shown, on top or under another view.
    readonly property bool inUse: viewStatus === ViewStatus.Activating || viewStatus === ViewStatus.Active
                                  || viewStatus === ViewStatus.Overlapped
    // The console's selection, null where the scene has none.
    readonly property QtObject consoleSelection: uiModel.currentSelection ? uiModel.currentSelection : null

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

    // A selection the page cannot show closes it; so does losing the selection while it is
    // active or overlapped. Otherwise the page takes the selection unless told not to.
    function followSelection(selection) {
        if (!inUse)
            return;
        if (selection === null) {
            if (viewStatus !== ViewStatus.Activating)
                closeView();
            return;
        }
        if (excludes(selection)) {
            closeView();
            return;
        }
        if (followsSelection)
            channel = selection;
    }

    onConsoleSelectionChanged: followSelection(consoleSelection)

    subtitle: channel ? channel.name : ""
}
