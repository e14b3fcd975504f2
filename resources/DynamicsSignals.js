.pragma library

// What the analysers of the dynamics pages listen to as the signal entering a channel's
// dynamics: the sender routed to the pre-insert return while the insert is on (none while that
// return socket is not routed), else what the channel sends to the insert. A solo channel, or
// one without a pre insert, gives none.
function preInsertSender(channel, soloChannel, left) {
    const insert = channel && !soloChannel ? channel.preInsert : null;
    if (!insert)
        return null;
    if (insert.enabled) {
        const receiver = insert.returnReceiver;
        const socket = receiver ? (left ? receiver.leftSocket : receiver.rightSocket) : null;
        return socket && socket.isRouted ? socket.senderSocket : null;
    }
    const source = insert.sendSource;
    return source ? (left ? source.leftSocket : source.rightSocket) : null;
}
