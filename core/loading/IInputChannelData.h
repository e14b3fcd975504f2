/*
 * Adds the input-specific values to the common channel ones. Much of it matches the bus record,
 * but the automixer pairs exist only here and the bus mode only there.
 */
#pragma once

#include "core/console/EqDynamicsOrder.h"
#include "core/console/SoloBusType.h"
#include "core/loading/IChannelData.h"
#include "core/processing/AutomixerMode.h"

#include <chrono>

namespace KestruneCore {

// The stored values of an input channel. The crossfade time has no saved twin.
class IInputChannelData : public IChannelData
{
public:
    virtual QString controlGroupIds() const = 0;
    // Replaces the whole string: to add one group, read the present ids, extend them and write
    // everything back.
    virtual void setControlGroupIds(const QString& ids) = 0;
    virtual KestruneCore::SoloBusType soloTargetBus() const = 0;
    virtual void setSoloTargetBus(KestruneCore::SoloBusType bus) = 0;
    virtual unsigned long long gangId() const = 0;
    virtual void setGangId(unsigned long long gangId) = 0;
    virtual Kestrune::Core::EqDynamicsOrder eqDynamicsOrder() const = 0;
    virtual void setEqDynamicsOrder(Kestrune::Core::EqDynamicsOrder order) = 0;
    virtual std::chrono::milliseconds faderCrossfadeTime() const = 0;
    // Coarser units convert implicitly, so 2 seconds arrives as 2000 ms; finer ones such as
    // microseconds need an explicit duration_cast.
    virtual void setFaderCrossfadeTime(std::chrono::milliseconds time) = 0;
    virtual Kestrune::Core::AutomixerMode automixerMode() const = 0;
    virtual void setAutomixerMode(Kestrune::Core::AutomixerMode mode) = 0;
    virtual float automixerWeight() const = 0;
    virtual void setAutomixerWeight(float weight) = 0;
};

} // namespace KestruneCore
