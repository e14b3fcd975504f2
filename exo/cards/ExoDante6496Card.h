#pragma once

#include "exo/ExoClock.h"
#include "exo/cards/Dante6496ProtocolHandler.h"
#include "exo/cards/ExoCardBase.h"
#include "exo/cards/IExoDante6496Card.h"
#include "exo/cards/IExoDante6496CardListener.h"

#include <chrono>
#include <memory>

namespace Quorvel::EXO {

// The Dante 64x96 card: hands its type-65 frames to the protocol handler, runs the
// handler's command rounds at most every 21 ms and keeps gains to what the card accepts.
// Its auto-SRC status goes through the auto-SRC handler.
class ExoDante6496Card : public ExoCardBase<IExoDante6496Card, IExoDante6496CardListener, 1>
{
public:
    static constexpr std::uint8_t DanteMessageType = 65;
    static constexpr std::chrono::milliseconds CommandInterval{21};

    ExoDante6496Card(unsigned char version, std::string fpgaVersion,
                     const std::shared_ptr<IExoDante6496CardListener>& listener,
                     const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
                     const std::shared_ptr<ExoSlotLogger>& slotLogger, unsigned char slot);

    void setReceiveOnly(bool on) override;
    void setAlwaysReportSocketData(bool on) override;
    void requestSocketParameters() override;
    void requestSocketParameters(unsigned char socket) override;
    void setSocketGainAsUword(unsigned char socket, unsigned short gainWord) override;
    // Kept to -20 dB (type 2) or +5 dB (other types) up to +60 dB; a NaN takes the
    // lower limit.
    void setSocketGain(unsigned char socket, float gainDb) override;
    void setSocketPhantomPower(unsigned char socket, bool on) override;
    void setSocketInputPad(unsigned char socket, bool on) override;

    unsigned short getGain(unsigned char socket) const;
    bool getPhantomPower(unsigned char socket) const;
    bool getInputPad(unsigned char socket) const;

    void sendMessageToCard(const ExoMessage& message);
    void processEvents() override;

protected:
    bool processCardMessage(const ExoMessage& message) override;
    void onRequestCardStatus() override;

private:
    std::unique_ptr<Dante6496ProtocolHandler> m_handler;
    // The epoch, so that the first pump runs a round.
    ExoClock::time_point m_lastCommandRound{};
};

} // namespace Quorvel::EXO
