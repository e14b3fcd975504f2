#pragma once

#include "common/IOscEntity.h"
#include "common/Property.h"
#include "core/console/ChannelType.h"
#include "core/console/CoreObject.h"
#include "core/processing/ICopyablePassband.h"
#include "core/processing/PassbandMode.h"
#include "core/processing/PassbandType.h"

namespace Kestrune::Core {
class PassbandCopyScope;
}

namespace KestruneCore {

// A high-pass and a low-pass filter that together pass the band between their corners:
// a channel's filters, the crossover of its multiband dynamics or the key filter of its
// keyed dynamics. It also offers the band as a geometric centre and a width in octaves.
class IPassband : public KestruneCore::CoreObject, public Common::IOscEntity, public Kestrune::Core::ICopyablePassband
{
    Q_OBJECT

public:
    IPassband(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);

    virtual PassbandType type() const = 0;
    virtual quint16 channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    virtual PassbandMode passbandMode() const = 0;
    virtual void setPassbandMode(PassbandMode mode) = 0;
    // The lowest and highest centre at which the present width still fits the range.
    virtual float minimumCenterFrequency() const = 0;
    virtual float maximumCenterFrequency() const = 0;
    virtual void setHighPassFilterEnabledStateTo(bool enabled) = 0;
    virtual void setLowPassFilterEnabledStateTo(bool enabled) = 0;
    virtual void setHighPassFilterFrequency(float frequency) = 0;
    virtual void setLowPassFilterFrequency(float frequency) = 0;
    virtual float centerFrequency() const = 0;
    virtual void setCenterFrequency(float frequency) = 0;
    virtual float bandwidthInOctaves() const = 0;
    virtual void setBandwidthInOctaves(float octaves) = 0;
    virtual void copy(const Kestrune::Core::ICopyablePassband& source, const Kestrune::Core::PassbandCopyScope& scope) = 0;

    // The corner properties keep no value: these reach the corners of the mode shown.
    virtual bool highPassFilterFrequencyPropertySetter(const float& frequency) = 0;
    virtual float highPassFilterFrequencyPropertyGetter() const = 0;
    virtual bool lowPassFilterFrequencyPropertySetter(const float& frequency) = 0;
    virtual float lowPassFilterFrequencyPropertyGetter() const = 0;

    Kestrune::Common::Property<bool, Kestrune::Common::NoLimits, false> highPassFilterEnabledProperty;
    Kestrune::Common::Property<float, Kestrune::Common::OnlyCustomSetGet, false> highPassFilterFrequencyProperty;
    Kestrune::Common::Property<bool, Kestrune::Common::NoLimits, false> lowPassFilterEnabledProperty;
    Kestrune::Common::Property<float, Kestrune::Common::OnlyCustomSetGet, false> lowPassFilterFrequencyProperty;

signals:
    // Never emitted by the pass-band; the interface's facade forwards boundaryChanged.
    void enabledChanged();
    void boundaryChanged();
    void highPassFilterEnabledChanged(bool newValue);
    void highPassFilterFrequencyChanged(float newValue);
    void lowPassFilterEnabledChanged(bool newValue);
    void lowPassFilterFrequencyChanged(float newValue);
};

} // namespace KestruneCore
