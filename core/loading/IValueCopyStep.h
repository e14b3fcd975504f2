#pragma once

namespace Kestrune::Core {

// One value of a value copier: writes the object's value into a new record.
template <typename Entity, typename EntityData>
class IValueCopyStep
{
public:
    virtual ~IValueCopyStep() = default;

    virtual void copyValue(Entity* entity, EntityData& data) const = 0;
};

} // namespace Kestrune::Core
