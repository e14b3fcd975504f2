#pragma once

#include "common/IOscEntity.h"
#include "common/Limits.h"
#include "common/Property.h"
#include "core/console/ChannelType.h"
#include "core/console/CoreObject.h"
#include "core/processing/EqualiserBandDynamicsMode.h"
#include "core/processing/EqualiserBandType.h"
#include "core/processing/ICopyableEqualiserBand.h"

#include <memory>

namespace KestruneCore {

class IMeter;

// One parametric band of a channel's equaliser: gain, frequency, Q and shape, and a dynamic
// section that needs one of the console's limited dynamic-EQ slots while it is on. The
// dynamics have no setters: writers set their properties.
class IEqualiserBand : public KestruneCore::CoreObject,
                       public Common::IOscEntity,
                       public Kestrune::Core::ICopyableEqualiserBand
{
    Q_OBJECT

public:
    // Q may go from MinimumQValue to MaximumBellQValue on a bell, to MaximumShelfQValue on a shelf.
    static constexpr float MinimumQValue = 0.1f;
    static constexpr float MaximumBellQValue = 20.0f;
    static constexpr float MaximumShelfQValue = 0.85f;
    static constexpr int InitialFrequency = 100;

    IEqualiserBand(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);

    virtual quint16 engineChannelId() const = 0;
    virtual quint16 channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    virtual quint8 bandNumber() const = 0;
    virtual void setName(const QString& name) = 0;
    virtual void setGain(float gain) = 0;
    virtual void setFrequency(int frequency) = 0;
    virtual void setQValue(float qValue) = 0;
    virtual void setBandType(KestruneCore::EqualiserBandType type) = 0;
    virtual std::shared_ptr<IMeter> gainReductionMeter() const = 0;
    virtual void flatten() = 0;
    virtual void copy(const Kestrune::Core::ICopyableEqualiserBand& source) = 0;
    // The type property keeps no value: these reach the band's.
    virtual KestruneCore::EqualiserBandType bandTypePropertyGetter() const = 0;
    virtual bool bandTypePropertySetter(const KestruneCore::EqualiserBandType& type) = 0;

    Kestrune::Common::Property<float, Kestrune::Core::Limits::EqualiserBand::Gain, true> gainProperty;
    Kestrune::Common::Property<int, Kestrune::Core::Limits::EqualiserBand::Frequency, false> frequencyProperty;
    Kestrune::Common::Property<float, Kestrune::Common::CustomLimits, false> qValueProperty;
    Kestrune::Common::Property<KestruneCore::EqualiserBandType, Kestrune::Common::OnlyCustomSetGet, false>
        bandTypeProperty;
    // Writing true asks the console limits for a slot; the answer is what is stored.
    Kestrune::Common::Property<bool, Kestrune::Common::CustomLimits, false> dynamicsEnabledProperty;
    Kestrune::Common::Property<Kestrune::Core::EqualiserBandDynamicsMode, Kestrune::Common::NoLimits, false>
        dynamicsModeProperty;
    Kestrune::Common::Property<float, Kestrune::Core::Limits::EqualiserBand::Threshold, true> dynamicsThresholdProperty;
    Kestrune::Common::Property<float, Kestrune::Core::Limits::EqualiserBand::Ratio, true> dynamicsRatioProperty;
    Kestrune::Common::Property<float, Kestrune::Core::Limits::EqualiserBand::Attack, true> dynamicsAttackProperty;
    Kestrune::Common::Property<float, Kestrune::Core::Limits::EqualiserBand::Release, true> dynamicsReleaseProperty;

signals:
    void nameChanged();
    void gainChanged(float gain, float delta);
    void frequencyCanged(int frequency);
    void QValueCanged(float QValue);
    void bandTypeChanged(KestruneCore::EqualiserBandType type);
    void dynamicsEnabledChanged(bool enabled);
    void dynamicsModeChanged(Kestrune::Core::EqualiserBandDynamicsMode mode);
    void dynamicsThresholdChanged(float threshold, float delta);
    void dynamicsRatioChanged(float ratio, float delta);
    void dynamicsAttackChanged(float attack, float delta);
    void dynamicsReleaseChanged(float release, float delta);

private:
    float clampQValue(float qValue) const;
    bool grantDynamics(bool enabled);
};

} // namespace KestruneCore
