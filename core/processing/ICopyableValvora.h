#pragma once

namespace Kestrune::Core {

// The values of a tube block as a copy reads them (another tube block or a preset).
class ICopyableValvora
{
public:
    virtual ~ICopyableValvora() = default;

    virtual bool enabled() const = 0;
    virtual int bias() const = 0;
    virtual float drive() const = 0;
};

} // namespace Kestrune::Core
