/*
 * Declares a card that leaves the rack protocol to a handler it owns and keeps only the timing and
 * one request flag itself. The host calls the overrides, while the handler calls back through the
 * public send and notify methods, so the two objects refer to each other and the card must outlive
 * its handler's calls.
 */
#pragma once

#include "exo/ExoClock.h"
#include "exo/cards/ExoCardBase.h"
#include "exo/cards/IExoV2424Card.h"
#include "exo/cards/IExoV2424CardListener.h"

#include <atomic>
#include <chrono>
#include <memory>

namespace Quorvel::EXO {

class IExoSlotListener;
// A forward declaration is enough for the unique_ptr member, as long as the destructor is defined
// where the class is complete.
class V2424ProtocolHandler;

// The V2424 card: drives its protocol handler on a fixed schedule from the slot's pump,
// hands it the bridge's answers and reports rack events to its listener.
class ExoV2424Card : public ExoCardBase<IExoV2424Card, IExoV2424CardListener, 1>
{
public:
    // These are minimum gaps, not exact periods: a task runs at the first pump after its interval
    // has passed, so a pump every 50 ms runs this one about every 150 ms.
    static constexpr std::chrono::milliseconds AvailabilityInterval{101};
    static constexpr std::chrono::milliseconds UpdateInterval{21};
    static constexpr std::chrono::milliseconds StatusInterval{2001};
    static constexpr std::chrono::milliseconds MicPreInterval{201};

    ExoV2424Card(std::uint8_t version, std::string fpgaVersion, const std::shared_ptr<IExoV2424CardListener>& listener,
                 const std::shared_ptr<IExoMessageQueue>& queue, const std::shared_ptr<IExoSettings>& settings,
                 const std::shared_ptr<IExoSlotListener>& slotListener,
                 const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot);
    // Defined in the source file, because deleting the handler needs its full definition.
    ~ExoV2424Card() override;

    void resetRack(std::uint8_t rackId) override;
    void enableRedundancy(bool on) override;
    void setSocketGain(std::uint8_t socket, float gain) override;
    void setSocketPhantomPower(std::uint8_t socket, bool on) override;
    void setSocketInputPad(std::uint8_t socket, bool on) override;
    void setSocketLCD(std::uint8_t socket, bool input, std::string text, V2424LCDColour colour) override;
    void setChannelLCD(std::uint8_t socket, bool input, std::string text, V2424LCDColour colour) override;
    void setLCDBrightness(std::uint8_t rackId, std::uint8_t value) override;
    void setLCDContrast(std::uint8_t rackId, std::uint8_t value) override;
    std::uint32_t getRackFirmwareVersion(std::uint8_t rackId) const override;
    void processEvents() override;

    // For the protocol handler
    void sendMessageToCard(const ExoMessage& message);
    // The notify methods do nothing when there is no listener.
    void notifyRackConnected(std::uint8_t rackId, V2424RackType type);
    void notifyRackDisconnected(std::uint8_t rackId);
    void notifyRackReady(std::uint8_t rackId);

protected:
    void onRequestCardStatus() override;
    bool processCardMessage(const ExoMessage& message) override;

private:
    std::unique_ptr<V2424ProtocolHandler> m_handler;
    // The epoch, so that the first pump runs every task.
    ExoClock::time_point m_lastAvailabilityCheck{};
    ExoClock::time_point m_lastStatusRound{};
    ExoClock::time_point m_lastMicPreRound{};
    ExoClock::time_point m_lastUpdateStep{};
    // Set by onRequestCardStatus and taken by processCardMessage; being atomic, it allows the two
    // to run on different threads.
    std::atomic<bool> m_rackStatusRequested{false};
};

} // namespace Quorvel::EXO
