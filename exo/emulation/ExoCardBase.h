#pragma once

#include "exo/ExoCardType.h"
#include "exo/ExoLogWriter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quorvel::EXO {
class ExoMessage;
class IExoLogger;
}

namespace Quorvel::EXO::Emulation {

class IEmulationMessageSender;

// What every emulated card shares: the start-up phase, the status and card status
// answers and the sync source. A card answers through its sender, the connection that
// owns it; the frames a card class does not share go to `handleCardSpecificMessage`.
class ExoCardBase
{
public:
    static constexpr std::uint8_t FirmwareVersion = 10;
    static constexpr std::uint8_t Temperature = 20;
    static constexpr std::uint32_t CardSampleRate = 96000;
    static constexpr std::size_t FpgaDateSize = 10;
    static constexpr std::uint8_t SyncToHost = 255;

    ExoCardBase(std::uint8_t slot, IEmulationMessageSender* sender, ExoCardType type,
                std::shared_ptr<IExoLogger> logger);
    virtual ~ExoCardBase() = default;

    ExoCardBase(const ExoCardBase&) = delete;
    ExoCardBase& operator=(const ExoCardBase&) = delete;

    bool inBootLoader() const { return m_inBootLoader; }
    ExoCardType type() const { return m_type; }
    // The card's firmware has started: it reports its card status unasked.
    void endBootLoader();
    // A frame from the slot.
    void handleMessage(const ExoMessage& message);
    void replyToCardStatusRequest() const;
    void sendMessage(const ExoMessage& message) const;

    ExoLogWriter debug() const;
    ExoLogWriter info() const;
    ExoLogWriter warning() const;
    ExoLogWriter error() const;

protected:
    // The data of the card status report.
    virtual std::string cardStatusData() const = 0;
    virtual void handleCardSpecificMessage(const ExoMessage& message) = 0;
    // Runs after the card status report; cards that report more send it here.
    virtual void onCardStatusRequest() const = 0;

    std::uint8_t slot() const { return m_slot; }

private:
    void setSyncSource(std::uint8_t code);
    void replyToStatusRequest() const;

    std::uint8_t m_slot;
    IEmulationMessageSender* m_sender;
    bool m_inBootLoader = true;
    ExoCardType m_type;
    std::uint8_t m_syncSource = SyncToHost;
    std::shared_ptr<IExoLogger> m_logger;
};

} // namespace Quorvel::EXO::Emulation
