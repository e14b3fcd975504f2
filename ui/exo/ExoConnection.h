#pragma once

#include "core/exo/IExoConnection.h"

#include <QByteArray>

#include <memory>
#include <mutex>

namespace Kestrune::Engine {
class IEngineMessageSender;
}

namespace Kestrune::UI {

// The byte link of one expansion slot over the engine: the slot's serial link is opened at
// 115200 baud on construction, every write travels as one engine message, and the bytes the
// card sends back wait in a receive buffer until the card library reads them.
class ExoConnection : public Kestrune::Core::IExoConnection
{
public:
    static constexpr float SerialBaudRate = 115200.0f;

    // Queues the message that opens the slot's serial link before it returns.
    ExoConnection(unsigned char slot, std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender);
    ~ExoConnection() override;

    void clear() override;
    std::uint8_t slot() const override;
    unsigned long readCount() const override;
    unsigned long read(char* buffer, unsigned long capacity) override;
    // One message carrying the count and the bytes; always accepts every byte.
    unsigned long write(const char* data, unsigned long count) override;
    void receiveExoData(const char* data, std::size_t size) override;

private:
    const unsigned char m_slot;
    mutable std::mutex m_bufferLock;
    QByteArray m_receiveBuffer;
    std::shared_ptr<Kestrune::Engine::IEngineMessageSender> m_sender;
};

} // namespace Kestrune::UI
