#pragma once

namespace Kestrune::Core {

// The values of an insert as a copy reads them; routes are never copied.
class ICopyableInsert
{
public:
    virtual ~ICopyableInsert() = default;

    virtual bool enabled() const = 0;
    virtual float sendTrim() const = 0;
    virtual float returnTrim() const = 0;
};

} // namespace Kestrune::Core
