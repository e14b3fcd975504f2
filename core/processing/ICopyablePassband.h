#pragma once

namespace Kestrune::Core {

// The values of a pass-band as a copy reads them; the corners are those of the mode it shows.
class ICopyablePassband
{
public:
    virtual ~ICopyablePassband() = default;

    virtual bool highPassFilterEnabled() const = 0;
    virtual bool lowPassFilterEnabled() const = 0;
    virtual float highPassFilterFrequency() const = 0;
    virtual float lowPassFilterFrequency() const = 0;
};

} // namespace Kestrune::Core
