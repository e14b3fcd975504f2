/*
 * Routes traffic between the host and a test without any queue: a written message is serialized
 * and given to the section's receiver before write returns, and a frame from the host is recorded
 * as text and then passed to onHandle.
 */
#include "tests/support/worksurface/RecordingControllerConnection.h"

#include "worksurface/serial/ISerialDataReceiver.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/update/UpdateMessage.h"

using namespace Kestrune::Worksurface;

void RecordingControllerConnection::addMessageHandler(ISoftwareSerialMessageHandler* handler)
{
    handlers << handler;
}

void RecordingControllerConnection::removeMessageHandler(ISoftwareSerialMessageHandler* handler)
{
    handlers.removeAll(handler);
}

void RecordingControllerConnection::removeSerialDataReceiver(unsigned char section, ISerialDataReceiver* receiver)
{
    // A receiver that has since been replaced must not take its successor out, so only the current
    // one is removed.
    if (receivers.value(section) == receiver)
        receivers.remove(section);
}

void RecordingControllerConnection::addSerialDataReceiver(unsigned char section, ISerialDataReceiver* receiver)
{
    // A null receiver thus just clears the section's entry.
    receivers.remove(section);
    if (receiver)
        receivers.insert(section, receiver);
}

void RecordingControllerConnection::write(unsigned char section, const SerialMessage& message)
{
    // With no receiver registered for the section, the message is dropped.
    if (ISerialDataReceiver* target = receiver(section))
        target->handleData(message.serialize());
}

void RecordingControllerConnection::write(unsigned char section, const UpdateMessage& message)
{
    if (ISerialDataReceiver* target = receiver(section))
        target->handleData(message.serialize());
}

void RecordingControllerConnection::handle(unsigned char section, const SerialMessage& message)
{
    // Recorded before the callback, so frames that onHandle provokes in turn are listed after this
    // one.
    handled << QStringLiteral("%1: %2").arg(section).arg(QString::fromLatin1(message.serialize().toHex(' ')));
    if (onHandle)
        onHandle(section, message);
}

void RecordingControllerConnection::requestLastMessageFor(unsigned char, SerialMessageType, unsigned char)
{
}

QStringList RecordingControllerConnection::take()
{
    QStringList taken = handled;
    handled.clear();
    return taken;
}
