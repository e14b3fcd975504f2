#include "engine/protocol/DefaultEngineSendBuffer.h"

#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/IEngineConnection.h"

#include <QDebug>

namespace Kestrune {
namespace Engine {

DefaultEngineSendBuffer::DefaultEngineSendBuffer(std::shared_ptr<IEngineConnection> connection)
    : m_connection(std::move(connection))
{
    m_batch.reserve(ReservedBatchSize);
}

bool DefaultEngineSendBuffer::hasSpace() const
{
    return m_batch.size() < BatchCapacity;
}

std::chrono::milliseconds DefaultEngineSendBuffer::writeInterval() const
{
    return m_writeInterval;
}

quint16 DefaultEngineSendBuffer::currentSequenceNumber() const
{
    return m_sequenceNumber;
}

void DefaultEngineSendBuffer::resetSequenceNumber(quint16 number)
{
    m_sequenceNumber = number;
}

void DefaultEngineSendBuffer::append(const EMS::EngineMessage& message)
{
    if (message.data().size() > EMS::EngineMessage::MaximumDataSize) {
        // The length byte cannot describe this frame, and a wrong one would desynchronise
        // the engine for every frame behind it. Skipping it keeps the numbering gapless.
        qWarning().noquote() << QStringLiteral("EngineMessenger ERROR: message too long (%1 data bytes, at most %2), "
                                               "not sent: %3")
                                    .arg(message.data().size())
                                    .arg(EMS::EngineMessage::MaximumDataSize)
                                    .arg(message.description());
        return;
    }

    quint16 next = quint16(m_sequenceNumber + 1);
    if (next == 0)
        next = 1;
    m_sequenceNumber = next;
    // Framed straight into the batch: a block per frame would be most of the cost of a burst.
    message.appendSerialStream(m_batch, next);
}

void DefaultEngineSendBuffer::flush()
{
    if (m_batch.size() >= LargeBatchSize)
        m_writeInterval = SlowWriteInterval;
    m_connection->write(m_batch);
    // The batch's block is kept for the next one unless the connection holds on to the bytes:
    // growing a block of this size again every few milliseconds is what the engine thread
    // would otherwise spend most of its allocation time on.
    if (m_batch.isDetached()) {
        m_batch.resize(0);
    } else {
        m_batch = QByteArray();
        m_batch.reserve(ReservedBatchSize);
    }
}

} // namespace Engine
} // namespace Kestrune
