import QtQuick 2.15

// The routed input of a block (an insert return, a channel's input): one line per socket of
// the channel's mode with the full name of the sender routed to it, or "Not Set". Routed lines
// are light, unrouted ones dark; a trim bar shows at the bottom while the trim is not 0, and a
// border while the input is recall-safe.
StripBlock {
    id: returnBlock

    // The receiver facade: left and right sockets, and a centre socket for LCR and LRM.
    property QtObject receiver: null
    // The channel's mode: 0 mono, 1 stereo, 2 LCR, 3 LRM.
    property int mode: 0
    // The trim in dB and its range, for the bar.
    property real trim: 0
    property real trimMinimum: -40
    property real trimMaximum: 40
    property bool safe: false

    readonly property string notSet: qsTr("Not Set") + phrase.isTranslatable

    function senderName(socket) {
        return socket && socket.isRouted && socket.senderSocket ? socket.senderSocket.fullName : "";
    }
    // The line of one socket: 0 the left (or only) one, 1 the right, 2 the centre, 3 the mono.
    function line(index, socket) {
        const name = senderName(socket);
        switch (index) {
        case 0:
            if (mode === 0)
                return name !== "" ? name : notSet;
            return qsTr("L: ") + (name !== "" ? name : notSet) + phrase.isTranslatable;
        case 1:
            return (name !== "" ? qsTr("R: %1").arg(name) : qsTr("R: Not Set")) + phrase.isTranslatable;
        case 2:
            return (name !== "" ? qsTr("C: %1").arg(name) : qsTr("C: Not Set")) + phrase.isTranslatable;
        default:
            return (name !== "" ? qsTr("M: %1").arg(name) : qsTr("M: Not Set")) + phrase.isTranslatable;
        }
    }

    implicitWidth: 120
    implicitHeight: lines.implicitHeight + 2 * metrics.marginSmall + trimBar.height

    Rectangle {
        objectName: "returnSafeBorder"
        anchors.fill: parent
        visible: returnBlock.safe
        color: "transparent"
        border.color: colors.darkRed
        border.width: 2
    }

    Column {
        id: lines

        readonly property QtObject centreSocket: returnBlock.receiver && returnBlock.mode >= 2
                                                 && returnBlock.receiver.centerSocket !== undefined
                                                 ? returnBlock.receiver.centerSocket : null

        x: metrics.marginSmall
        y: metrics.marginSmall
        width: parent.width - 2 * metrics.marginSmall

        // A fixed model, so that the lines stay while the routing or the mode changes.
        Repeater {
            model: ["returnLeft", "returnRight", "returnCentre", "returnMono"]

            Text {
                readonly property QtObject socket: {
                    if (!returnBlock.receiver)
                        return null;
                    if (index === 0)
                        return returnBlock.receiver.leftSocket;
                    if (index === 1)
                        return returnBlock.receiver.rightSocket;
                    return lines.centreSocket;
                }

                objectName: modelData
                visible: index === 0 || (index === 1 && returnBlock.mode !== 0)
                         || (index === 2 && returnBlock.mode === 2) || (index === 3 && returnBlock.mode === 3)
                width: lines.width
                elide: Text.ElideRight
                text: returnBlock.line(index, socket)
                color: returnBlock.senderName(socket) !== "" ? colors.lightText : colors.darkGrey
                font.pixelSize: metrics.fontSizeSmall
            }
        }
    }

    Rectangle {
        id: trimBar
        objectName: "returnTrimBar"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        visible: returnBlock.trim !== 0
        height: visible ? 3 : 0
        width: parent.width * (returnBlock.trim - returnBlock.trimMinimum)
               / (returnBlock.trimMaximum - returnBlock.trimMinimum)
        color: colors.lightText
    }
}
