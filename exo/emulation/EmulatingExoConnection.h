#pragma once

#include "exo/ExoCardType.h"
#include "exo/HostEngineType.h"
#include "exo/IExoConnection.h"
#include "exo/IExoMessageHandler.h"
#include "exo/cards/MadiRack.h"
#include "exo/cards/MadiRackCard.h"
#include "exo/emulation/IEmulationMessageSender.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Quorvel::EXO {
class IExoLogger;
}

namespace Quorvel::EXO::Emulation {

class ExoCardBase;

// A slot's byte pipe as a loopback to an emulated card: every frame the slot writes is
// parsed and answered at once, and the answers wait for the slot's next read.
//
// The slot pumps on the library's thread while the interface picks the emulated card
// from its own, so the card and both buffers are guarded by one lock that every entry
// point takes. It is recursive: the card answers through `sendMessage` from inside
// `write` and the rack calls, which already hold it.
class EmulatingExoConnection : public IExoConnection, public IEmulationMessageSender, public IExoMessageHandler
{
public:
    EmulatingExoConnection(std::uint8_t slot, HostEngineType hostEngineType, std::shared_ptr<IExoLogger> logger);
    ~EmulatingExoConnection() override;

    EmulatingExoConnection(const EmulatingExoConnection&) = delete;
    EmulatingExoConnection& operator=(const EmulatingExoConnection&) = delete;

    // IExoConnection
    // Empties the read side only.
    void clear() override;
    std::uint8_t slot() const override;
    unsigned long readCount() const override;
    // All waiting bytes when they fit, else one less than `capacity`.
    unsigned long read(char* buffer, unsigned long capacity) override;
    unsigned long write(const char* data, unsigned long count) override;

    // IEmulationMessageSender
    void sendMessage(const ExoMessage& message) override;

    // IExoMessageHandler
    void handleMessage(const ExoMessage& message) override;
    void handleInvalidData(const std::vector<std::uint8_t>& bytes) override;

    // A change of type puts a new card, in its start-up phase, into the slot and empties
    // both buffers; type 0 takes the card out.
    void connectExoCard(ExoCardType type);
    // For an emulated MADI card only.
    void connectExoRack(MadiRack rack);
    void connectExoRackCard(MadiRackCard card, std::uint8_t index);

private:
    std::uint8_t m_slot;
    HostEngineType m_hostEngineType;
    std::vector<std::uint8_t> m_readBuffer;
    std::vector<std::uint8_t> m_writeBuffer;
    std::shared_ptr<ExoCardBase> m_card;
    std::shared_ptr<IExoLogger> m_logger;
    mutable std::recursive_mutex m_mutex;
};

} // namespace Quorvel::EXO::Emulation
