/*
 * Declares access to one equaliser band: its identity is readable only, while its filter settings
 * and its dynamics settings can be read and written. Every value has its own call, so changing
 * several of them means several separate writes.
 */
#pragma once

#include "core/processing/EqualiserBandDynamicsMode.h"
#include "core/processing/EqualiserBandType.h"

#include <QString>

namespace Kestrune::Core {

// The stored settings of one band of a channel equaliser, with its dynamic EQ.
class IEqualiserBandData
{
public:
    virtual ~IEqualiserBandData() = default;

    virtual unsigned long long id() const = 0;
    // Eight bits wide, so it ranges from 0 to 255; like the id, it has no setter here.
    virtual quint8 bandNumber() const = 0;
    virtual QString name() const = 0;
    virtual void setName(const QString& name) = 0;
    virtual float gain() const = 0;
    virtual void setGain(float gain) = 0;
    virtual int frequency() const = 0;
    // Takes whole numbers only: 1250.5 is passed as 1250.
    virtual void setFrequency(int frequency) = 0;
    virtual float QValue() const = 0;
    virtual void setQValue(float qValue) = 0;
    virtual KestruneCore::EqualiserBandType bandType() const = 0;
    virtual void setBandType(KestruneCore::EqualiserBandType type) = 0;
    virtual bool dynamicsEnabled() const = 0;
    // The switch is separate from the mode and the other dynamics values, so turning dynamics off
    // passes no new value for them.
    virtual void setDynamicsEnabled(bool enabled) = 0;
    virtual Kestrune::Core::EqualiserBandDynamicsMode dynamicsMode() const = 0;
    virtual void setDynamicsMode(Kestrune::Core::EqualiserBandDynamicsMode mode) = 0;
    virtual float dynamicsThreshold() const = 0;
    virtual void setDynamicsThreshold(float threshold) = 0;
    virtual float dynamicsRatio() const = 0;
    virtual void setDynamicsRatio(float ratio) = 0;
    virtual float dynamicsAttack() const = 0;
    virtual void setDynamicsAttack(float attack) = 0;
    virtual float dynamicsRelease() const = 0;
    virtual void setDynamicsRelease(float release) = 0;
};

} // namespace Kestrune::Core
