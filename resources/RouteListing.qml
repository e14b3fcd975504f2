import QtQuick 2.15
import kestrune 1.0
import Quorvel.Components 2.0

// Where the channel being routed is routed now: the receivers each leg of its output feeds,
// or the sender feeding each leg of its input, each with the device it is on.
Flickable {
    id: listing

    // The channel's sockets of the route, one per leg (the centre one for LCR and LRM only).
    property var leftSocket: null
    property var rightSocket: null
    property var centerSocket: null
    // The receivers each sender leg feeds (receiver mode).
    property var leftRouteModel: null
    property var rightRouteModel: null
    property var centerRouteModel: null
    property string channelName
    // 0 mono, 1 stereo, 2 LCR, 3 LRM.
    property int stereoMode: 0
    property int routeSelectionMode: RouteSelection.SelectSender

    readonly property bool receiverMode: routeSelectionMode === RouteSelection.SelectReceiver
    readonly property bool mono: stereoMode === 0
    readonly property int leftCount: leftRouteModel ? leftRouteModel.count : 0
    readonly property int rightCount: rightRouteModel ? rightRouteModel.count : 0
    readonly property int centerCount: centerRouteModel && centerSocket && centerSocket.isRouted
                                       ? centerRouteModel.count : 0
    readonly property int outputRouteCount: leftCount + rightCount + centerCount
    readonly property bool inputRouted: isRouted(leftSocket) || isRouted(rightSocket) || isRouted(centerSocket)
    readonly property bool hasRoutes: receiverMode ? outputRouteCount > 0 : inputRouted

    readonly property string title: {
        if (receiverMode) {
            if (outputRouteCount === 1)
                return qsTr("%1 has 1 output route:").arg(channelName) + phrase.isTranslatable;
            if (outputRouteCount > 1)
                return qsTr("%1 has %2 output routes:").arg(channelName).arg(outputRouteCount) + phrase.isTranslatable;
            return qsTr("%1 has no output routes selected").arg(channelName) + phrase.isTranslatable;
        }
        if (inputRouted)
            return qsTr("%1 input is routed from:").arg(channelName) + phrase.isTranslatable;
        return qsTr("%1 has no input route selected").arg(channelName) + phrase.isTranslatable;
    }

    function isRouted(socket) {
        return socket !== null && socket !== undefined && socket.isRouted;
    }

    // The device a socket sits on: the expansion port's number, or the device's short label.
    // A socket whose device has no label gets no prefix rather than a lone colon.
    function receiverPrefix(socket) {
        if (!socket)
            return "";
        if (socket.portType === Port.PortExo)
            return qsTr("EXO %1:").arg(socket.portNumber);
        return devicePrefix(socket);
    }

    function senderPrefix(socket) {
        if (!socket)
            return "";
        if (socket.portType === Port.PortExo)
            return qsTr("EXO %1: ").arg(socket.portNumber);
        return devicePrefix(socket);
    }

    function devicePrefix(socket) {
        const label = functions.deviceName(socket.deviceType, true);
        return label === "" ? "" : label + ": ";
    }

    // One input row: the sender feeding the leg, marked with the leg (none on a mono
    // channel); empty while unrouted.
    function inputRow(socket, leg) {
        if (!isRouted(socket) || !socket.senderSocket)
            return "";
        const sender = socket.senderSocket;
        let name = sender.fullName;
        switch (leg) {
        case "L":
            name = qsTr("%1 (L)").arg(name);
            break;
        case "C":
            name = qsTr("%1 (C)").arg(name);
            break;
        case "R":
            name = qsTr("%1 (R)").arg(name);
            break;
        case "M":
            name = qsTr("%1 (M)").arg(name);
            break;
        default:
            break;
        }
        return senderPrefix(sender) + name + phrase.isTranslatable;
    }

    contentWidth: width
    contentHeight: content.height
    clip: true
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds

    RoutingFunctions {
        id: functions
    }

    Column {
        id: content
        width: listing.width
        spacing: metrics.marginMedium

        CommonText {
            objectName: "routeListingTitle"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: metrics.fontSizeMedium
            text: listing.title
        }

        CommonText {
            objectName: "routeListingHint"
            visible: !listing.hasRoutes
            width: parent.width
            wrapMode: Text.WordWrap
            color: colors.lightGrey
            text: (listing.receiverMode ? qsTr("Tap a socket from the device list to route audio out")
                                        : qsTr("Tap a socket from the device list to route audio in"))
                  + phrase.isTranslatable
        }

        // Receiver mode: one section per sender leg.
        Column {
            objectName: "outputSections"
            visible: listing.receiverMode && listing.hasRoutes
            width: parent.width
            spacing: metrics.marginMedium

            OutputSection {
                objectName: "leftOutputs"
                heading: listing.mono ? "" : qsTr("Left output is routed to:") + phrase.isTranslatable
                routes: listing.leftRouteModel
            }
            OutputSection {
                objectName: "centerOutputs"
                visible: listing.stereoMode === 2
                heading: qsTr("Center output is routed to:") + phrase.isTranslatable
                routes: visible ? listing.centerRouteModel : null
            }
            OutputSection {
                objectName: "rightOutputs"
                visible: !listing.mono
                heading: qsTr("Right output is routed to:") + phrase.isTranslatable
                routes: visible ? listing.rightRouteModel : null
            }
            OutputSection {
                objectName: "monoOutputs"
                visible: listing.stereoMode === 3
                heading: qsTr("Mono output is routed to:") + phrase.isTranslatable
                routes: visible ? listing.centerRouteModel : null
            }
        }

        // Sender mode: one row per receiver leg.
        Column {
            objectName: "inputRows"
            visible: !listing.receiverMode && listing.hasRoutes
            width: parent.width
            spacing: metrics.marginSmall

            CommonText {
                objectName: "leftInput"
                text: listing.inputRow(listing.leftSocket, listing.mono ? "" : "L")
            }
            CommonText {
                objectName: "centerInput"
                visible: listing.stereoMode === 2
                text: visible ? listing.inputRow(listing.centerSocket, "C") : ""
            }
            CommonText {
                objectName: "rightInput"
                visible: !listing.mono
                text: visible ? listing.inputRow(listing.rightSocket, "R") : ""
            }
            CommonText {
                objectName: "monoInput"
                visible: listing.stereoMode === 3
                text: visible ? listing.inputRow(listing.centerSocket, "M") : ""
            }
        }
    }

    // A heading (none for a mono channel) and the receivers of one leg.
    component OutputSection: Column {
        id: section

        property string heading
        property var routes: null

        width: content.width
        spacing: metrics.marginSmall

        CommonText {
            objectName: "outputHeading"
            visible: section.heading !== ""
            font.pixelSize: metrics.fontSizeMedium
            color: colors.lightGrey
            text: section.heading
        }

        Repeater {
            model: section.routes

            CommonText {
                objectName: "outputRow"
                readonly property var receiver: model.routeReceiver
                text: receiver ? listing.receiverPrefix(receiver) + receiver.fullName + phrase.isTranslatable : ""
            }
        }
    }
}
