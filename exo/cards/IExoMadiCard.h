#pragma once

#include "exo/cards/AesOutputSampleRate.h"
#include "exo/cards/ConsoleSampleRate.h"
#include "exo/cards/IExoCard.h"
#include "exo/cards/ISocketGainController.h"
#include "exo/cards/ISocketPadController.h"
#include "exo/cards/ISocketPhantomPowerController.h"
#include "exo/cards/MadiPort.h"
#include "exo/cards/MadiPortMode.h"
#include "exo/cards/MadiTransmitMode.h"
#include "exo/cards/SrcMode.h"

#include <cstdint>

namespace Quorvel::EXO {

// A MADI card (codes 20 and 24) as the host drives it: the transmit format of its two
// ports, their redundant or dual use, auto SRC, and the sockets of a stage rack behind
// a port.
class IExoMadiCard : public IExoCard,
                     public ISocketGainController,
                     public ISocketPhantomPowerController,
                     public ISocketPadController
{
public:
    ~IExoMadiCard() override = default;
    // True when port A or port B reports a rack.
    virtual bool rackConnected() const = 0;
    virtual void requestRackTallies() = 0;
    virtual void setConsoleSampleRate(ConsoleSampleRate rate) = 0;
    // Both ports, A first.
    virtual void setCardTransmitMode(MadiTransmitMode mode) = 0;
    virtual void setCardTransmitMode(MadiPort port, MadiTransmitMode mode) = 0;
    virtual void setCardPortMode(MadiPortMode mode) = 0;
    virtual void setCardAutoSrc(SrcMode mode) = 0;
    virtual void setInputSrcBypass(std::uint16_t socket, bool on) = 0;
    virtual void setOutputSampleRate(std::uint16_t socket, AesOutputSampleRate rate) = 0;
    virtual void setOutputPad(std::uint16_t socket, bool on) = 0;
};

} // namespace Quorvel::EXO
