#pragma once

#include "core/processing/InputPolarity.h"

namespace KestruneCore {

// The stored values of an input stage, as the input's data loader reads and writes them.
class IInputData
{
public:
    virtual ~IInputData() = default;

    virtual bool gainTrackingEnabled() const = 0;
    virtual void setGainTrackingEnabled(bool enabled) = 0;
    virtual float trim() const = 0;
    virtual void setTrim(float trim) = 0;
    virtual float delay() const = 0;
    virtual void setDelay(float delay) = 0;
    virtual bool delayEnabled() const = 0;
    virtual void setDelayEnabled(bool enabled) = 0;
    virtual float balance() const = 0;
    virtual void setBalance(float balance) = 0;
    virtual float width() const = 0;
    virtual void setWidth(float width) = 0;
    virtual KestruneCore::InputPolarity polarity() const = 0;
    virtual void setPolarity(KestruneCore::InputPolarity polarity) = 0;
};

} // namespace KestruneCore
