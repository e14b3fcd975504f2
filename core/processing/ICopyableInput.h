#pragma once

#include "core/processing/InputPolarity.h"

namespace Kestrune::Core {

// The values of an input stage as a copy reads them (another input stage or a preset).
class ICopyableInput
{
public:
    virtual ~ICopyableInput() = default;

    virtual float trim() const = 0;
    virtual float delay() const = 0;
    virtual bool delayEnabled() const = 0;
    virtual float balance() const = 0;
    virtual float width() const = 0;
    virtual bool gainTrackingEnabled() const = 0;
    virtual KestruneCore::InputPolarity polarity() const = 0;
};

} // namespace Kestrune::Core
