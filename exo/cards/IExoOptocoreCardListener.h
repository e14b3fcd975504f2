/*
 * Callback interface for the state of an Optocore module: version, id, fibre speed, sample rate
 * and the channel counts of each port. Most reports mirror a setter or request of
 * IExoOptocoreCard, but the sample rate has no setter there.
 */
#pragma once

#include "exo/cards/IExoCardListener.h"
#include "exo/cards/OptocoreFibreSpeed.h"
#include "exo/cards/OptocoreId.h"
#include "exo/cards/OptocoreSampleRate.h"

#include <string>

namespace Quorvel::EXO {

class IExoOptocoreCardListener : public IExoCardListener
{
public:
    ~IExoOptocoreCardListener() override = default;
    // Passed by value, so the listener may move the string into its own storage.
    virtual void optocoreVersionChanged(std::string version) = 0;
    virtual void optocoreIdChanged(OptocoreId id) = 0;
    virtual void optocoreFibreSpeedChanged(OptocoreFibreSpeed speed) = 0;
    virtual void optocoreSampleRateChanged(OptocoreSampleRate rate) = 0;
    virtual void optocoreInputsChanged(unsigned char port, unsigned char count) = 0;
    virtual void optocoreOutputsChanged(unsigned char port, unsigned char count) = 0;
};

} // namespace Quorvel::EXO
