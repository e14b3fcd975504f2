#pragma once

namespace Kestrune::Core {

// The values of a dynamics processor as a copy or the channel serializer reads them.
class ICopyableDynamicsProcessor
{
public:
    virtual ~ICopyableDynamicsProcessor() = default;

    virtual bool listen() const = 0;
    virtual bool enabled() const = 0;
    virtual float gain() const = 0;
    virtual float range() const = 0;
    virtual float threshold() const = 0;
    virtual int knee() const = 0;
    virtual float ratio() const = 0;
    virtual float attack() const = 0;
    virtual float release() const = 0;
    virtual float hold() const = 0;
};

} // namespace Kestrune::Core
