/*
 * Joins three roles in one object: the card interface for the console, the counterpart of the
 * protocol handler, and a chat server. The card owns the handler alone and shares the updater,
 * which others can fetch through updater(). Requests leave as queued messages and their answers
 * come back later through processCardMessage, so a setter returns before the module has confirmed
 * anything.
 */
#pragma once

#include "exo/ExoClock.h"
#include "exo/cards/ExoCardBase.h"
#include "exo/cards/IChatServer.h"
#include "exo/cards/IExoOptocoreCard.h"
#include "exo/cards/IExoOptocoreCardBase.h"
#include "exo/cards/IExoOptocoreCardListener.h"

#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace Quorvel::EXO {

class IExoSlotListener;
class IPilotraMessageParser;
// Incomplete in this header, which is why the destructor is declared below and defined in the
// source file.
class OptocoreProtocolHandler;
class OptocoreUpdater;

// The card object of an Optocore card once its module has been probed: the module's id,
// fibre speed, channel counts and version, a set-up poll every 5 s, Pilotra chat, and
// the module's firmware updater.
class ExoOptocoreCard : public ExoCardBase<IExoOptocoreCard, IExoOptocoreCardListener, 2>,
                        public IExoOptocoreCardBase,
                        public IChatServer
{
public:
    // The smallest gap between two set-up polls; the real gap also depends on how often
    // processEvents is called.
    static constexpr std::chrono::milliseconds SetupPollInterval{5000};

    ExoOptocoreCard(unsigned char version, std::string fpgaVersion,
                    const std::shared_ptr<IExoOptocoreCardListener>& listener,
                    const std::shared_ptr<IExoSlotListener>& slotListener, const std::shared_ptr<IExoSettings>& settings,
                    const std::shared_ptr<IExoMessageQueue>& queue, const std::shared_ptr<ExoSlotLogger>& slotLogger,
                    std::shared_ptr<IPilotraMessageParser> parser, unsigned char slot);
    ~ExoOptocoreCard() override;

    // IExoOptocoreCard
    void requestOptocoreVersion() override;
    void setOptocoreId(OptocoreId id) override;
    void setOptocoreFibreSpeed(OptocoreFibreSpeed speed) override;
    void setOptocoreInputs(unsigned char port, unsigned char count) override;
    void setOptocoreOutputs(unsigned char port, unsigned char count) override;
    void requestOptocoreRead(OptocoreMessageId id) override;
    void processEvents() override;

    // IExoOptocoreCardBase
    void sendMessageToCard(const ExoMessage& message) override;
    void receiveOptocoreId(unsigned char id) const override;
    void receiveOptocoreFibreSpeed(OptocoreFibreSpeed speed) const override;
    void receiveOptocoreSampleRate(OptocoreSampleRate rate) const override;
    // Deliberately empty: the signature matters while the module is being probed, which is over
    // once this card exists.
    void receiveOptocoreDeviceSignature() override {}

    // IChatServer
    void addListener(const std::shared_ptr<IChatListener>& listener) override;
    using ExoCardBase::sendMessage;
    void sendMessage(std::uint8_t deviceId, const PilotraMessage& message) override;

    // Returns a reference to the member, so a caller that needs the updater for longer than the
    // card lives must copy the pointer.
    const std::shared_ptr<OptocoreUpdater>& updater() const { return m_updater; }

protected:
    void onRequestCardStatus() override;
    // Returns true for a message that was dealt with, including malformed channel counts, and
    // false for unknown types and for Pilotra messages other than valid chat.
    bool processCardMessage(const ExoMessage& message) override;

private:
    void sendChannelCounts(unsigned char port);
    bool receivePilotra(const ExoMessage& message);

    std::shared_ptr<IPilotraMessageParser> m_parser;
    std::unique_ptr<OptocoreProtocolHandler> m_handler;
    std::shared_ptr<OptocoreUpdater> m_updater;
    // Indexed by port. Both arrays hold zero until a count is set locally or reported by the card,
    // and the latest of the two wins.
    std::array<std::uint8_t, 2> m_inputs{};
    std::array<std::uint8_t, 2> m_outputs{};
    std::vector<std::shared_ptr<IChatListener>> m_chatListeners;
    // The epoch: the first pump polls at once.
    ExoClock::time_point m_lastSetupPoll{};
};

} // namespace Quorvel::EXO
