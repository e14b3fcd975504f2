#pragma once

#include "exo/cards/IExoCard.h"
#include "exo/cards/ISocketGainController.h"
#include "exo/cards/ISocketPhantomPowerController.h"

namespace Quorvel::EXO {

// The mic-input card (code 30): gain and phantom power of its sockets.
class IExoMicCard : public IExoCard, public ISocketGainController, public ISocketPhantomPowerController
{
public:
    ~IExoMicCard() override = default;
};

} // namespace Quorvel::EXO
