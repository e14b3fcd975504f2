#pragma once

#include "exo/cards/OptocoreFibreSpeed.h"
#include "exo/cards/OptocoreSampleRate.h"

namespace Quorvel::EXO {

class ExoMessage;

// The owner of an Optocore protocol handler, as the handler sees it.
class IExoOptocoreCardBase
{
public:
    virtual ~IExoOptocoreCardBase() = default;
    virtual void sendMessageToCard(const ExoMessage& message) = 0;
    virtual void receiveOptocoreId(unsigned char id) const = 0;
    virtual void receiveOptocoreFibreSpeed(OptocoreFibreSpeed speed) const = 0;
    virtual void receiveOptocoreSampleRate(OptocoreSampleRate rate) const = 0;
    // The module carries the console's signature.
    virtual void receiveOptocoreDeviceSignature() = 0;
};

} // namespace Quorvel::EXO
