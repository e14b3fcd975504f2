#pragma once

#include "common/IOscEntity.h"
#include "common/Property.h"
#include "core/console/ChannelType.h"
#include "core/console/CoreObject.h"
#include "core/processing/ICopyableMultiBandDynamics.h"
#include "core/processing/MultiBandDynamicsMode.h"

#include <memory>

namespace Kestrune::Core {
class ICopyLimitReporter;
class MultibandDynamicsCopyScope;
} // namespace Kestrune::Core

namespace KestruneCore {

class IDynamicsProcessor;
class IPassband;
class IStereoMeter;

// The multiband dynamics of a channel: three processors behind a crossover, working as a
// single-band or a multiband compressor. Multiband mode holds one of the console's limited
// multiband resources.
class IMultiBandDynamics : public KestruneCore::CoreObject,
                           public Common::IOscEntity,
                           public Kestrune::Core::ICopyableMultiBandDynamics
{
    Q_OBJECT

public:
    IMultiBandDynamics(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope,
                       QObject* parent = nullptr);

    virtual quint16 engineChannelId() const = 0;
    virtual quint16 channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setMode(KestruneCore::MultiBandDynamicsMode mode) = 0;
    virtual IDynamicsProcessor* firstProcessor() const = 0;
    virtual IDynamicsProcessor* secondProcessor() const = 0;
    virtual IDynamicsProcessor* thirdProcessor() const = 0;
    virtual IPassband* passband() const = 0;
    virtual std::weak_ptr<IStereoMeter> inputMeter() const = 0;
    virtual void copy(const Kestrune::Core::ICopyableMultiBandDynamics& source,
                      const Kestrune::Core::MultibandDynamicsCopyScope& scope,
                      Kestrune::Core::ICopyLimitReporter* reporter) = 0;
    // The mode a request (already clamped to the modes a block may enter) results in,
    // given the console's multiband resources.
    virtual KestruneCore::MultiBandDynamicsMode limitMode(const KestruneCore::MultiBandDynamicsMode& mode) = 0;

    Kestrune::Common::Property<bool, Kestrune::Common::NoLimits, false> enabledProperty;
    Kestrune::Common::Property<KestruneCore::MultiBandDynamicsMode, Kestrune::Common::CustomLimits, false>
        modeProperty;

signals:
    void enabledChanged(bool enabled);
    void modeChanged(KestruneCore::MultiBandDynamicsMode mode);
};

} // namespace KestruneCore
