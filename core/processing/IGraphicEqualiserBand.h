#pragma once

#include "core/console/CoreObject.h"
#include "core/processing/GangingMode.h"

namespace Kestrune::Core {

// One fixed-frequency band of a graphic equaliser. Its gain is a plain value, and every
// change tells the gang how to follow it.
class IGraphicEqualiserBand : public KestruneCore::CoreObject
{
    Q_OBJECT

public:
    using KestruneCore::CoreObject::CoreObject;

    virtual quint16 equaliserNumber() const = 0;
    virtual quint16 number() const = 0;
    virtual float frequency() const = 0;
    virtual float gain() const = 0;
    virtual void setGain(float gain) = 0;
    virtual void flatten() = 0;
    // Goes to 0 dB and back to the gain it had.
    virtual void toggleToDefaultGain() = 0;
    // A band excluded from its gang changes alone.
    virtual void setExludedFromGang(bool excluded) = 0;
    virtual bool copyFrom(IGraphicEqualiserBand* source) = 0;
    // Kept for the data loaders; the band itself does nothing with it.
    virtual bool stopDataLoad() const = 0;
    virtual void setStopDataLoad(bool stop) = 0;

signals:
    void gainChanged(float newGain, float delta, KestruneCore::GangingMode gangingMode);
};

} // namespace Kestrune::Core
