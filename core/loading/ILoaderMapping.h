#pragma once

#include "core/loading/IDataChangedMapping.h"
#include "core/loading/IDataValueCopyStep.h"
#include "core/loading/IValueCopyStep.h"
#include "core/loading/MappingData.h"

#include <memory>
#include <vector>

namespace Kestrune::Core {

// One stored value of a kind of object, as a loader lists it: how a live edit reaches the
// records, how a new record is filled and how a record is recalled.
template <typename Entity, typename EntityData>
class ILoaderMapping
{
public:
    virtual ~ILoaderMapping() = default;

    // Attaches the store mapping of this value to the object. Function descriptors return
    // their data-changed mapping; property descriptors nothing (the Property owns theirs).
    virtual std::shared_ptr<IDataChangedMapping<EntityData>> attachTo(
        Entity* entity, const std::shared_ptr<MappingData<EntityData>>& data) const = 0;
    virtual std::unique_ptr<IValueCopyStep<Entity, EntityData>> createValueCopyStep() const = 0;
    virtual std::unique_ptr<IDataValueCopyStep<Entity, EntityData>> createDataValueCopyStep() const = 0;
};

// A loader's descriptors, in the order of recall, of filling a new record and of
// attaching the store mappings.
template <typename Entity, typename EntityData>
using LoaderMappings = std::vector<std::shared_ptr<const ILoaderMapping<Entity, EntityData>>>;

} // namespace Kestrune::Core
