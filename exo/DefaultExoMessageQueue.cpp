#include "exo/DefaultExoMessageQueue.h"

#include "exo/ExoLogWriter.h"
#include "exo/ExoSlotLogger.h"
#include "exo/IExoConnection.h"

#include <utility>

namespace Quorvel::EXO {

DefaultExoMessageQueue::DefaultExoMessageQueue(std::shared_ptr<IExoConnection> connection,
                                               std::shared_ptr<ExoSlotLogger> slotLogger)
    : m_connection(std::move(connection))
    , m_slotLogger(std::move(slotLogger))
{
}

void DefaultExoMessageQueue::push(const ExoMessage& message)
{
    if (message.size() <= MaximumFrameSize) {
        m_messages.push_back(message);
        return;
    }
    // Its length byte would wrap: the card could not read it. The writer formats nothing
    // when warnings are not wanted.
    ExoLogWriter(m_slotLogger->logger(), LogLevel::Warning, m_slotLogger->slot())
        << "Ignoring message with too big size. Message type: " << static_cast<int>(message.type());
}

void DefaultExoMessageQueue::clear()
{
    m_messages.clear();
}

void DefaultExoMessageQueue::sendMessages()
{
    const std::string batch =
        m_slotLogger->enabled(LogLevel::Trace) ? serializeMessagesWithLogging() : serializeMessages();
    if (batch.empty())
        return;
    m_connection->write(batch.data(), static_cast<unsigned long>(batch.size()));
    m_bytesInFlight += batch.size();
}

std::string DefaultExoMessageQueue::serializeMessages()
{
    std::string batch;
    if (m_messages.empty() || m_bytesInFlight.load() >= WindowSize)
        return batch;
    // The first frame goes whenever the window is open; more follow while the window and
    // the batch stay below its size.
    do {
        batch += m_messages.front().serialize();
        m_messages.pop_front();
    } while (!m_messages.empty() && m_bytesInFlight.load() + batch.size() < WindowSize);
    return batch;
}

std::string DefaultExoMessageQueue::serializeMessagesWithLogging()
{
    std::string batch;
    if (m_messages.empty() || m_bytesInFlight.load() >= WindowSize)
        return batch;
    ExoLogWriter line(m_slotLogger->logger(), LogLevel::Trace, m_connection->slot());
    line << "EXO " << m_connection->slot() << ": Serializing messages\n";
    do {
        const ExoMessage& message = m_messages.front();
        line << "Message with type (" << static_cast<int>(message.type()) << ") and size ("
             << static_cast<unsigned long>(message.size()) << ")\n";
        batch += message.serialize();
        m_messages.pop_front();
    } while (!m_messages.empty() && m_bytesInFlight.load() + batch.size() < WindowSize);
    return batch;
}

void DefaultExoMessageQueue::clearToSend()
{
    m_bytesInFlight = 0;
}

void DefaultExoMessageQueue::reportError()
{
    ++m_errorCount;
    if (m_errorCount < ErrorsBeforeFlush)
        return;
    // The card reads the zeros as too-short lengths and drops them one by one, which
    // flushes any half-received frame on its side.
    m_messages.clear();
    m_bytesInFlight = 0;
    const std::string zeros(FlushSize, '\0');
    m_connection->write(zeros.data(), static_cast<unsigned long>(zeros.size()));
    m_errorCount = 0;
}

} // namespace Quorvel::EXO
