#pragma once

#include "exo/cards/ExoCardBase.h"
#include "exo/cards/IExoMicCard.h"
#include "exo/cards/IExoMicCardListener.h"

namespace Quorvel::EXO {

// The mic-input card: socket gain (type 60) and phantom power (type 61).
class ExoMicCard : public ExoCardBase<IExoMicCard, IExoMicCardListener, 8>
{
public:
    ExoMicCard(std::uint8_t version, std::string fpgaVersion, const std::shared_ptr<IExoMicCardListener>& listener,
               const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
               const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot);

    // -20 to 60 dB in half-decibel steps; a NaN gain counts as -20 dB.
    void setSocketGain(std::uint8_t socket, float gain) override;
    void setSocketPhantomPower(std::uint8_t socket, bool on) override;

protected:
    bool processCardMessage(const ExoMessage& message) override;
};

} // namespace Quorvel::EXO
