/*
 * Declares the getter and setter pairs through which one processor's settings are read and
 * changed, one value per call.
 */
#pragma once

namespace KestruneCore {

// The stored settings of one dynamics processor of a keyed or multiband block.
class IDynamicsProcessorData
{
public:
    virtual ~IDynamicsProcessorData() = default;

    virtual float hold() const = 0;
    virtual void setHold(float hold) = 0;
    virtual float release() const = 0;
    virtual void setRelease(float release) = 0;
    virtual float attack() const = 0;
    virtual void setAttack(float attack) = 0;
    virtual float ratio() const = 0;
    virtual void setRatio(float ratio) = 0;
    // A whole number, unlike the float settings around it: a call such as setKnee(2.7f) converts
    // to 2 without rounding.
    virtual int knee() const = 0;
    virtual void setKnee(int knee) = 0;
    virtual float threshold() const = 0;
    virtual void setThreshold(float threshold) = 0;
    virtual float range() const = 0;
    virtual void setRange(float range) = 0;
    virtual float gain() const = 0;
    virtual void setGain(float gain) = 0;
};

} // namespace KestruneCore
