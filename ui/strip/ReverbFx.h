/*
 * Declares the reverb's parameters as bindable properties over a core effect. A property's signal
 * says only that something changed and carries no value, so a listener calls the getter to learn
 * the new one. The two filter frequencies are integers, while the other parameters are floats.
 */
#pragma once

#include "ui/strip/AbstractFx.h"

namespace KestruneCore {
class IReverbFx;
}

namespace UserInterface {

// The parameters of the reverb types.
class ReverbFx : public AbstractFx
{
    Q_OBJECT
    Q_PROPERTY(float dryWetMix READ dryWetMix WRITE setDryWetMix NOTIFY dryWetMixChanged)
    Q_PROPERTY(float decay READ decay WRITE setDecay NOTIFY decayChanged)
    Q_PROPERTY(float preDelay READ preDelay WRITE setPreDelay NOTIFY preDelayChanged)
    Q_PROPERTY(int highPassFrequency READ highPassFrequency WRITE setHighPassFrequency NOTIFY highPassFrequencyChanged)
    Q_PROPERTY(int lowPassFrequency READ lowPassFrequency WRITE setLowPassFrequency NOTIFY lowPassFrequencyChanged)
    Q_PROPERTY(float modulationRate READ modulationRate WRITE setModulationRate NOTIFY modulationRateChanged)
    Q_PROPERTY(float modulationDepth READ modulationDepth WRITE setModulationDepth NOTIFY modulationDepthChanged)
    Q_PROPERTY(float earlyReflections READ earlyReflections WRITE setEarlyReflections NOTIFY earlyReflectionsChanged)
    Q_PROPERTY(float damping READ damping WRITE setDamping NOTIFY dampingChanged)

public:
    ReverbFx(KestruneCore::IReverbFx* fx, QObject* parent = nullptr);

    float dryWetMix() const;
    void setDryWetMix(float dryWetMix);
    float decay() const;
    void setDecay(float decay);
    float preDelay() const;
    void setPreDelay(float preDelay);
    // The type has to agree in the property, the getter and the setter; changing only one of them
    // would bring in a silent conversion between int and float.
    int highPassFrequency() const;
    void setHighPassFrequency(int highPassFrequency);
    int lowPassFrequency() const;
    void setLowPassFrequency(int lowPassFrequency);
    float modulationRate() const;
    void setModulationRate(float modulationRate);
    float modulationDepth() const;
    void setModulationDepth(float modulationDepth);
    float earlyReflections() const;
    void setEarlyReflections(float earlyReflections);
    float damping() const;
    void setDamping(float damping);

    // Reachable through AbstractFx, so a caller need not know which effect it resets.
    void reset() override;

signals:
    // These have no arguments, so one connection style fits every parameter, and a late handler
    // still reads the current value from the core.
    void dryWetMixChanged();
    void decayChanged();
    void preDelayChanged();
    void highPassFrequencyChanged();
    void lowPassFrequencyChanged();
    void modulationRateChanged();
    void modulationDepthChanged();
    void earlyReflectionsChanged();
    void dampingChanged();

private:
    // Fixed at construction and not owned. The parameter values live behind this pointer, so two
    // ReverbFx objects on the same core effect show the same settings.
    KestruneCore::IReverbFx* const m_fx;
};

} // namespace UserInterface
