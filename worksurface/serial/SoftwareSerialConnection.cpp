/*
 * Stands in for a serial port by looping written frames through the inherited parser into the
 * on-screen controls. write gathers serialised bytes, flush parses them, and the parser calls
 * handle for each good frame. Bytes from the controls do not pass through here: the receiver is
 * registered directly with the controller under the section index.
 */
#include "worksurface/serial/SoftwareSerialConnection.h"

#include "worksurface/controls/ISoftwareControllerConnection.h"
#include "worksurface/update/UpdateMessage.h"

#include <QDebug>

#include <utility>

namespace Kestrune::Worksurface {

SoftwareSerialConnection::SoftwareSerialConnection(quint8 sectionIndex,
                                                   std::shared_ptr<ISoftwareControllerConnection> controller)
    : m_sectionIndex(sectionIndex)
    , m_controller(std::move(controller))
{
}

void SoftwareSerialConnection::setSerialDataReceiver(ISerialDataReceiver* receiver)
{
    // The old pointer is kept because removal has to name the receiver that was registered.
    ISerialDataReceiver* previous = std::exchange(m_receiver, receiver);
    if (!m_controller)
        return;
    if (receiver)
        m_controller->addSerialDataReceiver(m_sectionIndex, receiver);
    else if (previous)
        m_controller->removeSerialDataReceiver(m_sectionIndex, previous);
}

void SoftwareSerialConnection::connect()
{
    m_open = true;
}

void SoftwareSerialConnection::disconnect()
{
    m_open = false;
}

void SoftwareSerialConnection::write(const SerialMessage& message)
{
    // The open flag is not consulted, so frames written before connect are gathered and counted
    // too.
    m_pending.append(message.serialize());
    ++m_messagesSent;
}

void SoftwareSerialConnection::write(const UpdateMessage& message)
{
    // The emulated section always runs its firmware.
    if (message.type() == UpdateMessageType::AutoBaud && m_controller)
        m_controller->write(m_sectionIndex, UpdateMessage(UpdateMessageType::NotBootLoader));
}

void SoftwareSerialConnection::flush()
{
    // A frame written by the controls during parse lands in the emptied m_pending and waits for
    // the next flush.
    const QByteArray pending = std::exchange(m_pending, {});
    parse(pending);
}

void SoftwareSerialConnection::handle(const SerialMessage& message)
{
    if (m_controller)
        m_controller->handle(m_sectionIndex, message);
}

void SoftwareSerialConnection::handleBadData(const QByteArray& data)
{
    qDebug().noquote() << "SW serial message connection for section:" << int(m_sectionIndex)
                       << "received bad data:" << QString::fromLatin1(data.toHex(' '));
}

} // namespace Kestrune::Worksurface
