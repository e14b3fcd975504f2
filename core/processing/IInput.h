/*
 * Describes a channel's input stage as a set of setters, observable properties and change signals.
 * Most properties hold their own value, and a limits type in the declaration states the range of
 * the numeric ones. Polarity is the exception: its reads and writes go to virtual accessors, so it
 * is usable only once the derived object exists. Source gain movements enter separately, through a
 * slot that receives the change and not the new gain.
 */
#pragma once

#include "common/IOscEntity.h"
#include "common/Limits.h"
#include "common/Property.h"
#include "core/console/ChannelMode.h"
#include "core/console/ChannelType.h"
#include "core/console/CoreObject.h"
#include "core/processing/ICopyableInput.h"
#include "core/processing/InputPolarity.h"

#include <memory>

namespace Kestrune::Core {
// The copy method takes the scope by reference, so the name alone is enough here.
class InputCopyScope;
}

namespace KestruneCore {

class IStereoMeter;

// The first block of every channel that carries audio: digital trim (which may track the
// analogue gain of the routed source), input delay, polarity and, on stereo channels,
// balance and width.
class IInput : public KestruneCore::CoreObject, public Common::IOscEntity, public Kestrune::Core::ICopyableInput
{
    Q_OBJECT

public:
    // The properties are bound to this object and its signals here, so a new property needs an
    // entry in this constructor too.
    IInput(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);

    // The engine's channel id and the channel number are separate values of the same type; mixing
    // them up compiles without a warning.
    virtual quint16 engineChannelId() const = 0;
    virtual quint16 channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    virtual void setStereoMode(Kestrune::Core::ChannelMode mode) = 0;
    virtual void setGainTrackingEnabled(bool enabled) = 0;
    virtual void setTrim(float trim) = 0;
    virtual void setDelay(float delay) = 0;
    virtual void setDelayEnabled(bool enabled) = 0;
    virtual void setBalance(float balance) = 0;
    virtual void setWidth(float width) = 0;
    virtual void setPolarity(KestruneCore::InputPolarity polarity) = 0;
    virtual std::shared_ptr<IStereoMeter> meter() const = 0;
    // Source and scope are references, so there is no null case; the source may be any copyable
    // input.
    virtual void copy(const Kestrune::Core::ICopyableInput& source, const Kestrune::Core::InputCopyScope& scope) = 0;

public slots:
    // The analogue gain of the routed source moved by gainDelta dB.
    virtual void trackedGainChanged(float gainDelta) = 0;

public:
    // The polarity property keeps no value: these reach the owner's.
    virtual bool inputPolarityPropertySetter(const KestruneCore::InputPolarity& polarity) = 0;
    // Returns by value, so a caller holds a snapshot that does not follow later changes.
    virtual KestruneCore::InputPolarity inputPolarityPropertyGetter() const = 0;

    Kestrune::Common::Property<bool, Kestrune::Common::NoLimits, false> gainTrackingEnabledProperty;
    // The true argument pairs with the delta in trimChanged; delayProperty follows the same
    // pattern.
    Kestrune::Common::Property<float, Kestrune::Core::Limits::Input::Trim, true> trimProperty;
    Kestrune::Common::Property<float, Kestrune::Core::Limits::Input::Delay, true> delayProperty;
    Kestrune::Common::Property<bool, Kestrune::Common::NoLimits, false> delayEnabledProperty;
    // Balance and width are floats too, but pass false: their signals carry the new value without
    // a delta.
    Kestrune::Common::Property<float, Kestrune::Core::Limits::Input::Balance, false> balanceProperty;
    Kestrune::Common::Property<float, Kestrune::Core::Limits::Input::Width, false> widthProperty;
    Kestrune::Common::Property<KestruneCore::InputPolarity, Kestrune::Common::OnlyCustomSetGet, false> polarityProperty;

signals:
    void gainTrackingEnabledChanged(bool enabled);
    void trimChanged(float trim, float delta);
    void delayChanged(float delay, float delta);
    void delayEnabledChanged(bool enabled);
    void balanceChanged(float balance);
    void widthChanged(float width);
    void polarityChanged(KestruneCore::InputPolarity polarity);
};

} // namespace KestruneCore
