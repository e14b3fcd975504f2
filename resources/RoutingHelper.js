.pragma library

// The icon and the name of a channel's mode (0 mono, 1 stereo, 2 LCR, 3 LRM); anything else
// reads as mono.

function stereoModeIcon(mode) {
    switch (mode) {
    case 1:
        return "/img/channelsetup/stereo";
    case 2:
        return "/img/channelsetup/lcr";
    case 3:
        return "/img/channelsetup/lrm";
    default:
        return "/img/channelsetup/mono";
    }
}

function stereoModeText(mode) {
    switch (mode) {
    case 1:
        return qsTr("Stereo");
    case 2:
        return qsTr("LCR");
    case 3:
        return qsTr("LRM");
    default:
        return qsTr("Mono");
    }
}

// The name of where a sender leg goes: its first receiver's full name and, when it feeds
// several, how many more; empty without receivers.
function routesName(routes) {
    if (!routes || routes.count === 0)
        return "";
    var first = routes.itemAt(0);
    var name = first ? first.fullName : "";
    if (routes.count > 1)
        return qsTr("%1 and %2 more").arg(name).arg(routes.count - 1);
    return name;
}
