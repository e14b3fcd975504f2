#pragma once

namespace KestruneCore {

// The stored gain of one band of a graphic equaliser.
class IGraphicEqualiserBandData
{
public:
    virtual ~IGraphicEqualiserBandData() = default;

    virtual float gain() const = 0;
    virtual void setGain(float gain) = 0;
};

} // namespace KestruneCore
