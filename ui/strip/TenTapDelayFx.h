/*
 * Declares the QML-facing view of a core ten tap delay. Each property names a getter, a setter and
 * a change signal declared below, and the names must agree for moc's generated code to compile.
 * The values live in the core effect, so two facades over the same effect would show the same
 * settings.
 */
#pragma once

#include "ui/strip/AbstractFx.h"

namespace KestruneCore {
class ITenTapDelayFx;
}

namespace UserInterface {

// The parameters of the ten tap delay; its tap-tempo switch and tempo are the core's.
class TenTapDelayFx : public AbstractFx
{
    Q_OBJECT
    Q_PROPERTY(float dryWetMix READ dryWetMix WRITE setDryWetMix NOTIFY dryWetMixChanged)
    Q_PROPERTY(float delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(int echoes READ echoes WRITE setEchoes NOTIFY echoesChanged)
    Q_PROPERTY(float ramp READ ramp WRITE setRamp NOTIFY rampChanged)
    Q_PROPERTY(float spread READ spread WRITE setSpread NOTIFY spreadChanged)
    Q_PROPERTY(int highPassFrequency READ highPassFrequency WRITE setHighPassFrequency NOTIFY highPassFrequencyChanged)
    Q_PROPERTY(int lowPassFrequency READ lowPassFrequency WRITE setLowPassFrequency NOTIFY lowPassFrequencyChanged)
    Q_PROPERTY(bool globalTapTempoEnabled READ globalTapTempoEnabled WRITE enableGlobalTapTempo NOTIFY globalTapTempoEnabledChanged)
    Q_PROPERTY(int globalTapTempo READ globalTapTempo WRITE setGlobalTapTempo NOTIFY globalTapTempoChanged)

public:
    // Takes a core effect that must be non-null, because the constructor connects to its signals
    // at once; parent sets the facade's Qt ownership and has no bearing on the effect.
    TenTapDelayFx(KestruneCore::ITenTapDelayFx* fx, QObject* parent = nullptr);

    float dryWetMix() const;
    void setDryWetMix(float dryWetMix);
    float delay() const;
    void setDelay(float delay);
    int echoes() const;
    void setEchoes(int echoes);
    float ramp() const;
    void setRamp(float ramp);
    float spread() const;
    void setSpread(float spread);
    int highPassFrequency() const;
    void setHighPassFrequency(int highPassFrequency);
    int lowPassFrequency() const;
    void setLowPassFrequency(int lowPassFrequency);
    bool globalTapTempoEnabled() const;
    // The WRITE function of globalTapTempoEnabled, serving both directions: false switches it off.
    void enableGlobalTapTempo(bool globalTapTempoEnabled);
    int globalTapTempo() const;
    void setGlobalTapTempo(int globalTapTempo);

    void reset() override;

signals:
    void dryWetMixChanged();
    void delayChanged();
    void echoesChanged();
    void rampChanged();
    void spreadChanged();
    void highPassFrequencyChanged();
    void lowPassFrequencyChanged();
    void globalTapTempoEnabledChanged();
    void globalTapTempoChanged();

private:
    // Borrowed and fixed at construction, so the effect has to outlive this facade.
    KestruneCore::ITenTapDelayFx* const m_fx;
};

} // namespace UserInterface
