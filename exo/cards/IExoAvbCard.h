#pragma once

#include "exo/cards/AvbEthernetMode.h"
#include "exo/cards/AvbModuleSampleRate.h"
#include "exo/cards/AvbRebootModuleType.h"
#include "exo/cards/IExoCard.h"
#include "exo/cards/LoopbackMode.h"

namespace Quorvel::EXO {

// The AVB network card (code 37): settings of its AVB module.
class IExoAvbCard : public IExoCard
{
public:
    ~IExoAvbCard() override = default;
    virtual void setLoopbackMode(LoopbackMode mode) = 0;
    virtual void rebootAvbModule(AvbRebootModuleType type) = 0;
    virtual void setAvbModuleSampleRate(AvbModuleSampleRate rate) = 0;
    virtual void setAvbEthernetMode(AvbEthernetMode mode) = 0;
};

} // namespace Quorvel::EXO
