#pragma once

#include "exo/cards/IExoCard.h"
#include "exo/cards/ISocketGainController.h"
#include "exo/cards/ISocketPadController.h"
#include "exo/cards/ISocketPhantomPowerController.h"

namespace Quorvel::EXO {

// The Dante 64x96 card (code 31): preamplifier settings of its 64 input sockets.
class IExoDante6496Card : public IExoCard,
                          public ISocketGainController,
                          public ISocketPhantomPowerController,
                          public ISocketPadController
{
public:
    ~IExoDante6496Card() override = default;
    // In receive-only mode the card owns the socket values; otherwise the host does.
    virtual void setReceiveOnly(bool on) = 0;
    virtual void setAlwaysReportSocketData(bool on) = 0;
    virtual void requestSocketParameters() = 0;
    virtual void requestSocketParameters(unsigned char socket) = 0;
    // The gain word as the card carries it, without the card's limits.
    virtual void setSocketGainAsUword(unsigned char socket, unsigned short gainWord) = 0;
};

} // namespace Quorvel::EXO
