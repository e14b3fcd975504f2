/*
 * Stands in for a section link by appending the host's calls to one list as text, while bytes from
 * the section enter through receive and go straight to the registered receiver.
 */
#include "tests/support/worksurface/RecordingSerialConnection.h"

#include "worksurface/serial/ISerialDataReceiver.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/update/UpdateMessage.h"

namespace {
QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}
} // namespace

void RecordingSerialConnection::connect()
{
    isOpen = true;
    calls << "connect";
}

void RecordingSerialConnection::disconnect()
{
    isOpen = false;
    calls << "disconnect";
}

void RecordingSerialConnection::write(const Kestrune::Worksurface::SerialMessage& message)
{
    // Counts towards messagesSent(), which boot-loader packets do not; take() leaves the count as
    // it is.
    ++frames;
    const QByteArray bytes = message.serialize();
    // The reset is a long run of zeros: its length says enough.
    calls << (message.isReset() ? QStringLiteral("frame %1 zero bytes").arg(bytes.size()) : "frame " + hex(bytes));
}

void RecordingSerialConnection::write(const Kestrune::Worksurface::UpdateMessage& message)
{
    calls << "packet " + hex(message.serialize());
}

void RecordingSerialConnection::receive(const QByteArray& bytes)
{
    // Bytes fed in before a receiver is registered are lost, not kept for later.
    if (receiver)
        receiver->handleData(bytes);
}

QStringList RecordingSerialConnection::take()
{
    QStringList taken = calls;
    calls.clear();
    return taken;
}
