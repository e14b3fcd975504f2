#pragma once

#include "exo/ExoMessage.h"
#include "exo/IExoMessageQueue.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace Quorvel::EXO {

class ExoSlotLogger;
class IExoConnection;

// Queues frames for the card and sends them within the card's flow-control window: once
// more than 511 bytes are in flight nothing goes until the card reports clear to send.
// Every fifth checksum complaint of the card flushes the line with zero bytes.
class DefaultExoMessageQueue : public IExoMessageQueue
{
public:
    static constexpr std::uint64_t WindowSize = 512;
    static constexpr std::uint64_t MaximumFrameSize = 255;
    static constexpr std::size_t FlushSize = 256;
    static constexpr std::uint8_t ErrorsBeforeFlush = 5;

    DefaultExoMessageQueue(std::shared_ptr<IExoConnection> connection, std::shared_ptr<ExoSlotLogger> slotLogger);

    void push(const ExoMessage& message) override;
    void clear() override;
    void sendMessages() override;
    void clearToSend() override;
    void reportError() override;

    std::string serializeMessages();
    std::string serializeMessagesWithLogging();

private:
    std::shared_ptr<IExoConnection> m_connection;
    std::shared_ptr<ExoSlotLogger> m_slotLogger;
    std::deque<ExoMessage> m_messages;
    std::atomic<std::uint64_t> m_bytesInFlight{0};
    std::uint8_t m_errorCount = 0;
};

} // namespace Quorvel::EXO
