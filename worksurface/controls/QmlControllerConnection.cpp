/*
 * Routes messages between the host side and the on-screen controls. handle() records a host
 * message and dispatches it to the registered handlers; write() serializes a control's message
 * into the receiver of its section. requestLastMessageFor() dispatches a recorded message again,
 * which is how a control catches up. Handlers and receivers are held as plain pointers, so they
 * must be taken out before they are destroyed.
 */
#include "worksurface/controls/QmlControllerConnection.h"

#include "worksurface/controls/ISoftwareSerialMessageHandler.h"
#include "worksurface/serial/ISerialDataReceiver.h"
#include "worksurface/update/UpdateMessage.h"

namespace Kestrune::Worksurface {

void QmlControllerConnection::addMessageHandler(ISoftwareSerialMessageHandler* handler)
{
    if (handler && !m_handlers.contains(handler))
        m_handlers.append(handler);
}

void QmlControllerConnection::removeMessageHandler(ISoftwareSerialMessageHandler* handler)
{
    m_handlers.removeAll(handler);
}

void QmlControllerConnection::addSerialDataReceiver(unsigned char section, ISerialDataReceiver* receiver)
{
    m_receivers.remove(section);
    if (receiver)
        m_receivers.insert(section, receiver);
}

void QmlControllerConnection::removeSerialDataReceiver(unsigned char section, ISerialDataReceiver* receiver)
{
    if (m_receivers.value(section) == receiver)
        m_receivers.remove(section);
}

void QmlControllerConnection::write(unsigned char section, const SerialMessage& message)
{
    if (ISerialDataReceiver* receiver = m_receivers.value(section))
        receiver->handleData(message.serialize());
}

void QmlControllerConnection::write(unsigned char section, const UpdateMessage& message)
{
    if (ISerialDataReceiver* receiver = m_receivers.value(section))
        receiver->handleData(message.serialize());
}

void QmlControllerConnection::handle(unsigned char section, const SerialMessage& message)
{
    // One entry per section, device id and type: a new fader position replaces the old one, while
    // a touch of the same fader gets its own entry.
    auto found = std::find_if(m_lastMessages.begin(), m_lastMessages.end(), [&](const LastMessage& last) {
        return last.section == section && last.deviceId == message.deviceId() && last.type == message.type();
    });
    if (found != m_lastMessages.end())
        found->message = message;
    else
        m_lastMessages.append({section, message.deviceId(), message.type(), message});
    // Recorded first, so a control that asks for the last message while it handles this one gets
    // the new state.
    dispatch(section, message);
}

void QmlControllerConnection::requestLastMessageFor(unsigned char section, SerialMessageType type,
                                                    unsigned char deviceId)
{
    for (const LastMessage& last : std::as_const(m_lastMessages)) {
        if (last.section == section && last.deviceId == deviceId && last.type == type) {
            // A copy: a handler may answer and so change the list.
            const SerialMessage message = last.message;
            dispatch(section, message);
            return;
        }
    }
}

void QmlControllerConnection::reset()
{
    // Handlers and recorded messages stay, so existing controls need not register again.
    m_receivers.clear();
}

void QmlControllerConnection::dispatch(unsigned char section, const SerialMessage& message)
{
    // A copy, so that a handler that goes away or joins while it answers cannot upset the walk.
    const QList<ISoftwareSerialMessageHandler*> handlers = m_handlers;
    for (ISoftwareSerialMessageHandler* handler : handlers) {
        // A handler removed during the walk may already be destroyed and must not be called; one
        // added during it misses this message.
        if (!m_handlers.contains(handler))
            continue;
        if (handler->handle(section, message))
            return;
    }
    // Reached only when no handler consumed the message. Section 2 reports 55 + 2 = 57.
    if (message.type() == SerialMessageType::Status)
        write(section, SerialMessage(SerialMessageType::Status, 0,
                                     {StatusMarker, FirmwareVersion, quint8(BaseTemperature + section)}, true));
}

} // namespace Kestrune::Worksurface
