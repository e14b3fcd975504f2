#pragma once

namespace KestruneCore {

// The stored high-pass and low-pass filters of one filter pair (a channel equaliser's, a
// multiband block's crossover or a keyed block's key filter).
class IPassbandData
{
public:
    virtual ~IPassbandData() = default;

    virtual bool highPassEnabled() const = 0;
    virtual void setHighPassEnabled(bool enabled) = 0;
    virtual float highPassCutoffFrequency() const = 0;
    virtual void setHighPassCutoffFrequency(float frequency) = 0;
    virtual bool lowPassEnabled() const = 0;
    virtual void setLowPassEnabled(bool enabled) = 0;
    virtual float lowPassCutoffFrequency() const = 0;
    virtual void setLowPassCutoffFrequency(float frequency) = 0;
};

} // namespace KestruneCore
