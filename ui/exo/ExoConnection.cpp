/*
 * Carries a slot's serial traffic as engine messages. Outgoing bytes are wrapped and sent at once,
 * while incoming bytes are appended to a buffer that the reader empties at its own pace. One mutex
 * guards that buffer, so receiving and reading may happen in different threads.
 */
#include "ui/exo/ExoConnection.h"

#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/IEngineMessageSender.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace Kestrune::UI {

namespace {

EMS::EngineMessage serialMessage(unsigned char slot, quint8 parameter)
{
    return EMS::EngineMessage(0, slot, EMS::EngineMessage::System, parameter, true);
}

} // namespace

ExoConnection::ExoConnection(unsigned char slot, std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender)
    : m_slot(slot)
    , m_sender(std::move(sender))
{
    EMS::EngineMessage open = serialMessage(m_slot, EMS::EngineMessage::SerialBaud);
    open.setValue(SerialBaudRate);
    if (m_sender)
        m_sender->sendMessage(open);
}

ExoConnection::~ExoConnection() = default;

void ExoConnection::clear()
{
    std::lock_guard<std::mutex> lock(m_bufferLock);
    m_receiveBuffer.clear();
}

std::uint8_t ExoConnection::slot() const
{
    return m_slot;
}

unsigned long ExoConnection::readCount() const
{
    std::lock_guard<std::mutex> lock(m_bufferLock);
    return static_cast<unsigned long>(m_receiveBuffer.size());
}

unsigned long ExoConnection::read(char* buffer, unsigned long capacity)
{
    std::lock_guard<std::mutex> lock(m_bufferLock);
    // Takes no more than the caller has room for: with 10 bytes waiting and a capacity of 4, 4 are
    // copied and 6 stay for the next read.
    const unsigned long count = std::min(static_cast<unsigned long>(m_receiveBuffer.size()), capacity);
    if (count == 0)
        return 0;
    std::memcpy(buffer, m_receiveBuffer.constData(), count);
    m_receiveBuffer.remove(0, static_cast<int>(count));
    if (!m_receiveBuffer.isEmpty())
        qDebug() << "Data left in EXO read buffer after read" << m_receiveBuffer.size();
    return count;
}

unsigned long ExoConnection::write(const char* data, unsigned long count)
{
    // The payload starts with the count as four little-endian bytes: 3 data bytes travel as 03 00
    // 00 00 followed by the data, 7 bytes in all.
    QByteArray payload(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(count), payload.data());
    payload.append(data, static_cast<int>(count));

    EMS::EngineMessage message = serialMessage(m_slot, EMS::EngineMessage::SerialData);
    message.setData(payload);
    if (m_sender)
        m_sender->sendMessage(message);
    return count;
}

void ExoConnection::receiveExoData(const char* data, std::size_t size)
{
    if (size == 0)
        return;
    std::lock_guard<std::mutex> lock(m_bufferLock);
    m_receiveBuffer.append(data, static_cast<int>(size));
}

} // namespace Kestrune::UI
