/*
 * Adds three values of the solo channel's own to what a channel record stores through
 * IChannelData: the EQ and dynamics order, the solo mode and the pre-fader listen switch, each as
 * a getter and setter pair.
 */
#pragma once

#include "core/console/EqDynamicsOrder.h"
#include "core/console/SoloMode.h"
#include "core/loading/IChannelData.h"

namespace KestruneCore {

// The stored values of a solo channel.
class ISoloChannelData : public IChannelData
{
public:
    ~ISoloChannelData() override = default;

    virtual Kestrune::Core::EqDynamicsOrder eqDynamicsOrder() const = 0;
    virtual void setEqDynamicsOrder(Kestrune::Core::EqDynamicsOrder order) = 0;
    virtual KestruneCore::SoloMode soloMode() const = 0;
    virtual void setSoloMode(KestruneCore::SoloMode mode) = 0;
    virtual bool preFaderListenEnabled() const = 0;
    virtual void enablePreFaderListen(bool enabled) = 0;
};

} // namespace KestruneCore
