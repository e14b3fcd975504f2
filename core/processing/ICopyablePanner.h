#pragma once

namespace Kestrune::Core {

// The values of a panner as a copy reads them.
class ICopyablePanner
{
public:
    virtual ~ICopyablePanner() = default;

    virtual float balance() const = 0;
    virtual float lcrBlend() const = 0;
    virtual float lrmSendGain() const = 0;
};

} // namespace Kestrune::Core
