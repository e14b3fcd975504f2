/*
 * Presents the record of one effect slot as a flat set of getter and setter pairs, with the effect
 * type stored beside the parameters. No signature depends on the type, so a caller can copy a
 * whole record without branching on the effect in the slot.
 */
#pragma once

#include "core/effects/DelayUnit.h"
#include "core/effects/EffectType.h"

namespace KestruneCore {

// The stored settings of one effect slot: its effect type and every parameter that any
// effect type uses, whatever the slot holds now.
class IEffectData
{
public:
    virtual ~IEffectData() = default;

    // Has no setter, so a record cannot be moved to another slot through this interface.
    virtual unsigned short effectNumber() const = 0;
    virtual KestruneCore::EffectType type() const = 0;
    // Passes the type alone: parameter values that belong with a new type need their own setter
    // calls.
    virtual void setType(KestruneCore::EffectType type) = 0;
    virtual float dryWetMix() const = 0;
    virtual void setDryWetMix(float mix) = 0;
    virtual float decay() const = 0;
    virtual void setDecay(float decay) = 0;
    virtual float preDelay() const = 0;
    virtual void setPreDelay(float preDelay) = 0;
    virtual int highPassFrequency() const = 0;
    // Both filter cutoffs are whole numbers, so a float argument loses its fraction: 82.9 is
    // passed as 82. The low, mid and cross frequencies further down are floats and keep theirs.
    virtual void setHighPassFrequency(int frequency) = 0;
    virtual int lowPassFrequency() const = 0;
    virtual void setLowPassFrequency(int frequency) = 0;
    virtual float modulationRate() const = 0;
    virtual void setModulationRate(float rate) = 0;
    virtual float modulationDepth() const = 0;
    virtual void setModulationDepth(float depth) = 0;
    virtual float earlyReflections() const = 0;
    virtual void setEarlyReflections(float level) = 0;
    virtual float damping() const = 0;
    virtual void setDamping(float damping) = 0;
    virtual float delay() const = 0;
    virtual void setDelay(float delay) = 0;
    virtual float feedback() const = 0;
    virtual void setFeedback(float feedback) = 0;
    virtual KestruneCore::DelayUnit unit() const = 0;
    virtual void setUnit(KestruneCore::DelayUnit unit) = 0;
    virtual bool globalTapTempoEnabled() const = 0;
    // The setter behind globalTapTempoEnabled despite its name: passing false turns the flag off.
    virtual void enableGlobalTapTempo(bool enabled) = 0;
    virtual float lowFrequency() const = 0;
    virtual void setLowFrequency(float frequency) = 0;
    virtual float lowDrive() const = 0;
    virtual void setLowDrive(float drive) = 0;
    virtual float midFrequency() const = 0;
    virtual void setMidFrequency(float frequency) = 0;
    virtual float midDrive() const = 0;
    virtual void setMidDrive(float drive) = 0;
    virtual float highBoost() const = 0;
    virtual void setHighBoost(float boost) = 0;
    virtual float highDrive() const = 0;
    virtual void setHighDrive(float drive) = 0;
    virtual float crossFrequency() const = 0;
    virtual void setCrossFrequency(float frequency) = 0;
    // The left and right delays are values separate from delay(), so copying a record takes all
    // three pairs.
    virtual float leftDelay() const = 0;
    virtual void setLeftDelay(float delay) = 0;
    virtual float rightDelay() const = 0;
    virtual void setRightDelay(float delay) = 0;
    // The left side alone has a rate and depth of its own; no right pair is declared, so code that
    // loops over both sides can cover the delays but not these.
    virtual float leftModulationRate() const = 0;
    virtual void setLeftModulationRate(float rate) = 0;
    virtual float leftModulationDepth() const = 0;
    virtual void setLeftModulationDepth(float depth) = 0;
    virtual float modulationShape() const = 0;
    virtual void setModulationShape(float shape) = 0;
    virtual float width() const = 0;
    virtual void setWidth(float width) = 0;
    virtual float offset() const = 0;
    virtual void setOffset(float offset) = 0;
    virtual int echoes() const = 0;
    virtual void setEchoes(int echoes) = 0;
    virtual float ramp() const = 0;
    virtual void setRamp(float ramp) = 0;
    virtual float spread() const = 0;
    virtual void setSpread(float spread) = 0;
};

} // namespace KestruneCore
