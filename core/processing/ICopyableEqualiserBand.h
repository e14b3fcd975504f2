/*
 * Offers one equaliser band's filter and dynamics settings for reading only, so a copy can take
 * values from a source without being able to change it. ICopyableEqualiser hands these bands out
 * by index.
 */
#pragma once

#include "core/processing/EqualiserBandDynamicsMode.h"
#include "core/processing/EqualiserBandType.h"

#include <QString>

namespace Kestrune::Core {

// The values of an equaliser band as a copy reads them.
class ICopyableEqualiserBand
{
public:
    // Virtual, so that an implementing object can be deleted through this interface.
    virtual ~ICopyableEqualiserBand() = default;

    virtual QString name() const = 0;
    virtual float gain() const = 0;
    virtual int frequency() const = 0;
    virtual float getQValue() const = 0;
    virtual KestruneCore::EqualiserBandType bandType() const = 0;
    virtual bool dynamicsEnabled() const = 0;
    virtual EqualiserBandDynamicsMode dynamicsMode() const = 0;
    virtual float dynamicsThreshold() const = 0;
    virtual float dynamicsRatio() const = 0;
    virtual float dynamicsAttack() const = 0;
    virtual float dynamicsRelease() const = 0;
};

} // namespace Kestrune::Core
