#pragma once

#include <memory>

namespace Kestrune::Core {

// Fills a new record from its live object through the record's setters. Without force it
// copies only when the object is recalled (load scope 3) and otherwise leaves the record's
// defaults.
template <typename Entity, typename EntityData>
class IValueCopier
{
public:
    virtual ~IValueCopier() = default;

    virtual void copyValues(Entity* entity, const std::shared_ptr<EntityData>& data, bool force) = 0;
};

} // namespace Kestrune::Core
