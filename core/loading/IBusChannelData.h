#pragma once

#include "core/console/BusMode.h"
#include "core/console/EqDynamicsOrder.h"
#include "core/console/SoloBusType.h"
#include "core/loading/IChannelData.h"

#include <chrono>

namespace KestruneCore {

// The stored values of an aux or group bus, the master or a matrix channel. The crossfade
// time has no saved twin.
class IBusChannelData : public IChannelData
{
public:
    virtual QString controlGroupIds() const = 0;
    virtual void setControlGroupIds(const QString& ids) = 0;
    virtual KestruneCore::BusMode busMode() const = 0;
    virtual void setBusMode(KestruneCore::BusMode mode) = 0;
    virtual KestruneCore::SoloBusType soloTargetBus() const = 0;
    virtual void setSoloTargetBus(KestruneCore::SoloBusType bus) = 0;
    virtual unsigned long long gangId() const = 0;
    virtual void setGangId(unsigned long long gangId) = 0;
    virtual Kestrune::Core::EqDynamicsOrder eqDynamicsOrder() const = 0;
    virtual void setEqDynamicsOrder(Kestrune::Core::EqDynamicsOrder order) = 0;
    virtual std::chrono::milliseconds faderCrossfadeTime() const = 0;
    virtual void setFaderCrossfadeTime(std::chrono::milliseconds time) = 0;
};

} // namespace KestruneCore
