#pragma once

namespace Kestrune::Core {

// The store side of a value reached through a getter: told by the object's change signal.
template <typename EntityData>
class IDataChangedMapping
{
public:
    virtual ~IDataChangedMapping() = default;

    virtual void apply() const = 0;
};

} // namespace Kestrune::Core
