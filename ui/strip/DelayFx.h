/*
 * Presents one core delay effect to Qt's property system, so that filter, mix, time, feedback,
 * modulation, unit and tap-tempo values can be bound to. Each property pairs a getter and a setter
 * with a change signal of its own. The signals carry no value, so a binding reads the new one back
 * through the getter. Effect creates this facade from the object that IEffect::delayFx() returns
 * and keeps it whatever type the slot has.
 */
#pragma once

#include "ui/strip/AbstractFx.h"

namespace KestruneCore {
class IDelayFx;
}

namespace UserInterface {

// The parameters of the delay types; the tap-tempo switch and tempo are the core's.
class DelayFx : public AbstractFx
{
    Q_OBJECT
    Q_PROPERTY(int highPassFrequency READ highPassFrequency WRITE setHighPassFrequency NOTIFY highPassFrequencyChanged)
    Q_PROPERTY(int lowPassFrequency READ lowPassFrequency WRITE setLowPassFrequency NOTIFY lowPassFrequencyChanged)
    Q_PROPERTY(float dryWetMix READ dryWetMix WRITE setDryWetMix NOTIFY dryWetMixChanged)
    Q_PROPERTY(float delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(float feedback READ feedback WRITE setFeedback NOTIFY feedbackChanged)
    Q_PROPERTY(float modulationRate READ modulationRate WRITE setModulationRate NOTIFY modulationRateChanged)
    Q_PROPERTY(float modulationDepth READ modulationDepth WRITE setModulationDepth NOTIFY modulationDepthChanged)
    Q_PROPERTY(DelayUnit unit READ unit WRITE setUnit NOTIFY unitChanged)
    Q_PROPERTY(bool globalTapTempoEnabled READ globalTapTempoEnabled WRITE enableGlobalTapTempo
                   NOTIFY globalTapTempoEnabledChanged)
    Q_PROPERTY(int globalTapTempo READ globalTapTempo WRITE setGlobalTapTempo NOTIFY globalTapTempoChanged)

public:
    // The core's numbers.
    enum DelayUnit
    {
        // Renumbering or inserting an entry in the middle would give existing numbers another
        // unit, so these values have to stay as they are.
        Unit_Ms = 0,
        Unit_BPM = 1,
        Unit_Metres = 2,
        Unit_Feet = 3,
        Unit_Samples = 4,
    };
    Q_ENUM(DelayUnit)

    DelayFx(KestruneCore::IDelayFx* fx, QObject* parent = nullptr);

    int highPassFrequency() const;
    void setHighPassFrequency(int frequency);
    int lowPassFrequency() const;
    void setLowPassFrequency(int frequency);
    float dryWetMix() const;
    void setDryWetMix(float dryWetMix);
    float delay() const;
    void setDelay(float delay);
    float feedback() const;
    void setFeedback(float feedback);
    float modulationRate() const;
    void setModulationRate(float rate);
    float modulationDepth() const;
    void setModulationDepth(float depth);
    DelayUnit unit() const;
    void setUnit(DelayUnit unit);
    bool globalTapTempoEnabled() const;
    // The write accessor of globalTapTempoEnabled, although it does not follow the set prefix of
    // the others.
    void enableGlobalTapTempo(bool enabled);
    int globalTapTempo() const;
    void setGlobalTapTempo(int tempo);

    void reset() override;

signals:
    void highPassFrequencyChanged();
    void lowPassFrequencyChanged();
    void dryWetMixChanged();
    void delayChanged();
    void feedbackChanged();
    void modulationRateChanged();
    void modulationDepthChanged();
    void unitChanged();
    void globalTapTempoEnabledChanged();
    void globalTapTempoChanged();

private:
    // The pointer is const, so a facade stays with one core object for life; being a plain
    // pointer, it does not keep that object alive.
    KestruneCore::IDelayFx* const m_fx;
};

} // namespace UserInterface
