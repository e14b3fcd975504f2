/*
 * Declares a card with eight tracked ports that adds one setter and one message type to what the
 * base handles.
 */
#pragma once

#include "exo/cards/ExoCardBase.h"
#include "exo/cards/IExoAesCard.h"
#include "exo/cards/IExoAesCardListener.h"

namespace Quorvel::EXO {

// The AES card: sample-rate conversion per input (type 45).
class ExoAesCard : public ExoCardBase<IExoAesCard, IExoAesCardListener, 8>
{
public:
    ExoAesCard(std::uint8_t version, std::string fpgaVersion, const std::shared_ptr<IExoAesCardListener>& listener,
               const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
               const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot);

    void setInputSrc(std::uint8_t input, bool on) override;

protected:
    // Reached only after the base's common step has declined the message.
    bool processCardMessage(const ExoMessage& message) override;
};

} // namespace Quorvel::EXO
