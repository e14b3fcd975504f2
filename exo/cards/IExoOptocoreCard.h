#pragma once

#include "exo/cards/IExoCard.h"
#include "exo/cards/OptocoreFibreSpeed.h"
#include "exo/cards/OptocoreId.h"
#include "exo/cards/OptocoreMessageId.h"

namespace Quorvel::EXO {

// An Optocore card (code 28): the module's id, fibre speed, channel counts and version.
class IExoOptocoreCard : public IExoCard
{
public:
    ~IExoOptocoreCard() override = default;
    virtual void requestOptocoreVersion() = 0;
    virtual void setOptocoreId(OptocoreId id) = 0;
    virtual void setOptocoreFibreSpeed(OptocoreFibreSpeed speed) = 0;
    // Counts go up to the next multiple of 8, at most 64; ports 0 and 1 only.
    virtual void setOptocoreInputs(unsigned char port, unsigned char count) = 0;
    virtual void setOptocoreOutputs(unsigned char port, unsigned char count) = 0;
    virtual void requestOptocoreRead(OptocoreMessageId id) = 0;
};

} // namespace Quorvel::EXO
