#pragma once

#include "common/Property.h"
#include "core/console/CoreObject.h"
#include "core/effects/DelayUnit.h"
#include "core/effects/EffectType.h"

#include <QString>

namespace Kestrune::Core {
class IAudioSource;
}

namespace KestruneCore {

class IAudioReceiver;
class IChorusFx;
class IDelayFx;
class IEnhancerFx;
class IFlangerFx;
class IPhaserFx;
class IReverbFx;
class IStereoThickenFx;
class ITenTapDelayFx;

// One slot of the effects rack: a current effect type, its input and output, and one
// object of each effect kind. The current type decides which kind is in use.
class IEffect : public CoreObject
{
    Q_OBJECT

public:
    IEffect(IConsoleState* consoleState, QObject* parent = nullptr);
    ~IEffect() override = default;

    // Keeps no value: reads through type() and writes through setType().
    Kestrune::Common::Property<EffectType, Kestrune::Common::OnlyCustomSetGet, false> effectType;

    // A type chosen by the user: the new kind is reset to the type's defaults.
    virtual bool initEffect(const EffectType& type) = 0;
    virtual quint16 effectNumber() const = 0;
    virtual QString name() const = 0;
    virtual QString commonGroup() const = 0;
    virtual QString groupName() const = 0;
    virtual EffectType type() const = 0;
    virtual Kestrune::Core::IAudioSource* audioSource() const = 0;
    virtual IAudioReceiver* audioReceiver() const = 0;
    virtual IReverbFx* reverbFx() const = 0;
    virtual IDelayFx* delayFx() const = 0;
    virtual IEnhancerFx* enhancerFx() const = 0;
    virtual IChorusFx* chorusFx() const = 0;
    virtual IStereoThickenFx* stereoThickenFx() const = 0;
    virtual IFlangerFx* flangerFx() const = 0;
    virtual IPhaserFx* phaserFx() const = 0;
    virtual ITenTapDelayFx* tenTapDelayFx() const = 0;
    virtual void reset() = 0;
    virtual bool copyFrom(IEffect* source) = 0;
    virtual bool internalSetType(const EffectType& type, bool applyDefaults) = 0;
    // The path of copies, defaults and recalls: the new kind keeps its values.
    virtual bool setType(const EffectType& type) = 0;

    // The parameters of all kinds under one set of names. A parameter that several kinds
    // share reads the kind of the current group (0 when that group has none) and writes
    // every kind that has it, whatever the type, so a later type switch finds it set.
    int highPassFrequency() const;
    void setHighPassFrequency(int frequency);
    int lowPassFrequency() const;
    void setLowPassFrequency(int frequency);
    float modulationRate() const;
    void setModulationRate(float rate);
    float modulationDepth() const;
    void setModulationDepth(float depth);
    float dryWetMix() const;
    void setDryWetMix(float dryWetMix);
    float delay() const;
    void setDelay(float delay);
    float feedback() const;
    void setFeedback(float feedback);

    // Parameters of one kind, read and written whatever the type.
    float earlyReflections() const;
    void setEarlyReflections(float level);
    float decay() const;
    void setDecay(float decay);
    float preDelay() const;
    void setPreDelay(float preDelay);
    float damping() const;
    void setDamping(float damping);
    DelayUnit unit() const;
    void setUnit(DelayUnit unit);
    // The delay kind's tap-tempo switch only; the ten tap delay keeps its own.
    bool globalTapTempoEnabled() const;
    void enableGlobalTapTempo(bool enabled);
    float lowFrequency() const;
    void setLowFrequency(float frequency);
    float lowDrive() const;
    void setLowDrive(float drive);
    float midFrequency() const;
    void setMidFrequency(float frequency);
    float midDrive() const;
    void setMidDrive(float drive);
    float highBoost() const;
    void setHighBoost(float boost);
    float highDrive() const;
    void setHighDrive(float drive);
    float crossFrequency() const;
    void setCrossFrequency(float frequency);
    float leftDelay() const;
    void setLeftDelay(float delay);
    float rightDelay() const;
    void setRightDelay(float delay);
    float leftModulationRate() const;
    void setLeftModulationRate(float rate);
    float leftModulationDepth() const;
    void setLeftModulationDepth(float depth);
    float modulationShape() const;
    void setModulationShape(float shape);
    float width() const;
    void setWidth(float width);
    int echoes() const;
    void setEchoes(int echoes);
    float ramp() const;
    void setRamp(float ramp);
    float spread() const;
    void setSpread(float spread);
    float offset() const;
    void setOffset(float offset);

signals:
    void nameChanged();
    void groupNameChanged();
    void typeChanged(KestruneCore::EffectType type);
    void dryWetMixChanged();
    void highPassFrequencyChanged();
    void lowPassFrequencyChanged();
    void modulationRateChanged();
    void modulationDepthChanged();
    void decayChanged();
    void preDelayChanged();
    void dampingChanged();
    void earlyReflectionsChanged();
    void delayChanged();
    void feedbackChanged();
    void unitChanged();
    void globalTapTempoEnabledChanged();
    void globalTapTempoChanged();
    void lowFrequencyChanged();
    void lowDriveChanged();
    void lowListenEnabledChanged();
    void midFrequencyChanged();
    void midDriveChanged();
    void midListenEnabledChanged();
    void highBoostChanged();
    void highDriveChanged();
    void highListenEnabledChanged();
    void crossFrequencyChanged();
    void leftDelayChanged();
    void rightDelayChanged();
    void leftModulationRateChanged();
    void leftModulationDepthChanged();
    void modulationShapeChanged();
    void widthChanged();
    void echoesChanged();
    void rampChanged();
    void spreadChanged();
    void offsetChanged();
};

} // namespace KestruneCore
