/*
 * Gives a dynamics stage one face for control and observation: callers move a parameter through
 * its setter or, except for listen, its property, and listeners follow the matching change signal.
 * A property write goes to the PropertySetter of the implementation and a read to its
 * PropertyGetter, so the values live in the derived class. Because these accessors are pure
 * virtual, no property may be read or written while this base is still being constructed.
 */
#pragma once

#include "common/IOscEntity.h"
#include "common/Property.h"
#include "core/console/ChannelType.h"
#include "core/console/DataLoadScope.h"
#include "core/processing/DynamicsProcessorType.h"
#include "core/processing/DynamicsType.h"
#include "core/processing/ICopyableDynamicsProcessor.h"

#include <QObject>

#include <memory>

namespace KestruneCore {

// A forward declaration is enough for the weak_ptr returned below; code that locks the meter and
// calls it needs the full type.
class IMeter;

// One gain computer of a channel's dynamics. Its owning block decides what it is (gate,
// ducker, compressor, multiband band) by its processor type; every parameter keeps one
// value per role family, so each role keeps its own settings. Not a CoreObject: it has no
// recall safe of its own.
class IDynamicsProcessor : public QObject,
                           public Common::IOscEntity,
                           public Kestrune::Core::ICopyableDynamicsProcessor
{
    Q_OBJECT

public:
    explicit IDynamicsProcessor(QObject* parent = nullptr);

    // Channel id, channel number and processor number are all quint16, so the compiler cannot
    // notice one passed in place of another.
    virtual quint16 engineChannelId() const = 0;
    virtual quint16 channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    virtual KestruneCore::DynamicsType dynamicsType() const = 0;
    virtual quint16 processorNumber() const = 0;

    virtual void setEnabled(bool enabled) = 0;
    // Listen has no property here, so this setter and listenChanged are the way to it in this
    // interface.
    virtual void setListen(bool listen) = 0;
    virtual void setGain(float gain) = 0;
    virtual void setRange(float range) = 0;
    virtual void setThreshold(float threshold) = 0;
    // The knee is a whole number, unlike its float neighbours: a float argument loses its fraction
    // on the way in, so 2.7f arrives as 2.
    virtual void setKnee(int knee) = 0;
    virtual void setRatio(float ratio) = 0;
    virtual void setAttack(float attack) = 0;
    virtual void setRelease(float release) = 0;
    virtual void setHold(float hold) = 0;

    // The gain-reduction meter.
    virtual std::weak_ptr<IMeter> meter() const = 0;
    virtual Kestrune::Core::DataLoadScope loadScope() const = 0;
    virtual void setDefaults() = 0;
    // The source is taken through the copyable interface, so it need not be an IDynamicsProcessor,
    // and as a reference it has no null case.
    virtual void copy(const Kestrune::Core::ICopyableDynamicsProcessor& source) = 0;

    // The properties keep no value: these reach the processor's value banks. Each setter
    // clamps and is true when the stored value changed.
    virtual bool enabledPropertySetter(const bool& enabled) = 0;
    virtual bool enabledPropertyGetter() const = 0;
    virtual bool gainPropertySetter(const float& gain) = 0;
    virtual float gainPropertyGetter() const = 0;
    virtual bool rangePropertySetter(const float& range) = 0;
    virtual float rangePropertyGetter() const = 0;
    virtual bool thresholdPropertySetter(const float& threshold) = 0;
    virtual float thresholdPropertyGetter() const = 0;
    virtual bool kneePropertySetter(const int& knee) = 0;
    virtual int kneePropertyGetter() const = 0;
    virtual bool ratioPropertySetter(const float& ratio) = 0;
    virtual float ratioPropertyGetter() const = 0;
    virtual bool attackPropertySetter(const float& attack) = 0;
    virtual float attackPropertyGetter() const = 0;
    virtual bool releasePropertySetter(const float& release) = 0;
    virtual float releasePropertyGetter() const = 0;
    virtual bool holdPropertySetter(const float& hold) = 0;
    virtual float holdPropertyGetter() const = 0;

    // The last template argument, false, goes with a signal that carries the new value alone, as
    // enabledChanged(bool) does.
    Kestrune::Common::Property<bool, Kestrune::Common::OnlyCustomSetGet, false> enabledProperty;
    // True goes with a signal that carries a delta as well, so this argument and the signature of
    // gainChanged have to change together.
    Kestrune::Common::Property<float, Kestrune::Common::OnlyCustomSetGet, true> gainProperty;
    Kestrune::Common::Property<float, Kestrune::Common::OnlyCustomSetGet, true> rangeProperty;
    Kestrune::Common::Property<float, Kestrune::Common::OnlyCustomSetGet, true> thresholdProperty;
    Kestrune::Common::Property<int, Kestrune::Common::OnlyCustomSetGet, false> kneeProperty;
    Kestrune::Common::Property<float, Kestrune::Common::OnlyCustomSetGet, true> ratioProperty;
    Kestrune::Common::Property<float, Kestrune::Common::OnlyCustomSetGet, true> attackProperty;
    Kestrune::Common::Property<float, Kestrune::Common::OnlyCustomSetGet, true> releaseProperty;
    Kestrune::Common::Property<float, Kestrune::Common::OnlyCustomSetGet, true> holdProperty;

signals:
    void listenChanged(bool newValue);
    // This interface has no setter for the type, as the owning block decides it; listeners learn
    // of a new role here.
    void processorTypeChanged(KestruneCore::DynamicsProcessorType newType);
    void enabledChanged(bool newValue);
    void gainChanged(float newValue, float delta);
    void rangeChanged(float newValue, float delta);
    void thresholdChanged(float newValue, float delta);
    void kneeChanged(int newValue);
    void ratioChanged(float newValue, float delta);
    void attackChanged(float newValue, float delta);
    void releaseChanged(float newValue, float delta);
    void holdChanged(float newValue, float delta);
};

} // namespace KestruneCore
