#pragma once

#include "exo/cards/ExoCardBase.h"
#include "exo/cards/IExoAvbCard.h"
#include "exo/cards/IExoAvbCardListener.h"

namespace Quorvel::EXO {

// The AVB card: its module's settings travel as the device byte of frames 79 to 82
// without data; its auto-SRC status goes through the auto-SRC handler.
class ExoAvbCard : public ExoCardBase<IExoAvbCard, IExoAvbCardListener, 1>
{
public:
    ExoAvbCard(std::uint8_t version, std::string fpgaVersion, const std::shared_ptr<IExoAvbCardListener>& listener,
               const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
               const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot);

    void setLoopbackMode(LoopbackMode mode) override;
    void rebootAvbModule(AvbRebootModuleType type) override;
    void setAvbModuleSampleRate(AvbModuleSampleRate rate) override;
    void setAvbEthernetMode(AvbEthernetMode mode) override;

protected:
    bool processCardMessage(const ExoMessage& message) override;
};

} // namespace Quorvel::EXO
