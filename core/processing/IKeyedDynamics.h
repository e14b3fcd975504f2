/*
 * Declares the abstract face of a channel's keyed dynamics, leaving all the work to an
 * implementing class. The switch, the mode and the side-chain enable are public properties, with a
 * change signal of matching type for each, while the processor, the filter and the key input are
 * reached through accessors. Those parts are only forward-declared here, so code that uses them
 * has to include their own headers.
 */
#pragma once

#include "common/IOscEntity.h"
#include "common/Property.h"
#include "core/console/ChannelType.h"
#include "core/console/CoreObject.h"
#include "core/processing/ICopyableKeyedDynamics.h"
#include "core/processing/KeyedDynamicsMode.h"

#include <memory>

namespace Kestrune::Core {
class KeyedDynamicsCopyScope;
}

namespace KestruneCore {

class IDynamicsProcessor;
class IPassband;
class IReceiverSocket;

// The keyed dynamics of a channel: one processor working as keyed compressor, gate or
// ducker, a key filter and a side-chain key input that takes any sender as key signal.
class IKeyedDynamics : public KestruneCore::CoreObject,
                       public Common::IOscEntity,
                       public Kestrune::Core::ICopyableKeyedDynamics
{
    Q_OBJECT

public:
    IKeyedDynamics(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);

    virtual quint16 engineChannelId() const = 0;
    virtual quint16 channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setMode(KestruneCore::KeyedDynamicsMode mode) = 0;
    virtual void enableSideChain(bool enabled) = 0;
    virtual IDynamicsProcessor* processor() const = 0;
    virtual IPassband* passband() const = 0;
    // A weak pointer does not keep the socket alive: lock it for each use and be ready for an
    // empty result.
    virtual std::weak_ptr<IReceiverSocket> sideChain() const = 0;
    virtual void copy(const Kestrune::Core::ICopyableKeyedDynamics& source,
                      const Kestrune::Core::KeyedDynamicsCopyScope& scope) = 0;

    Kestrune::Common::Property<bool, Kestrune::Common::NoLimits, false> enabledProperty;
    // CustomLimits means that the limit on a requested mode is a function supplied at
    // construction, not a fixed range in the type.
    Kestrune::Common::Property<KestruneCore::KeyedDynamicsMode, Kestrune::Common::CustomLimits, false> modeProperty;
    Kestrune::Common::Property<bool, Kestrune::Common::NoLimits, false> sideChainEnabledProperty;

signals:
    void enabledChanged(bool newValue);
    void modeChanged(KestruneCore::KeyedDynamicsMode mode);
    void sideChainEnabledChanged(bool enabled);
};

} // namespace KestruneCore
