#pragma once

#include "core/loading/IEntityToDataStorageMapping.h"

#include <memory>

namespace Kestrune::Core {

// Makes an object's binding and attaches its store mappings to the object.
template <typename Entity, typename EntityData>
class IEntityToDataStorageMappingFactory
{
public:
    virtual ~IEntityToDataStorageMappingFactory() = default;

    virtual std::unique_ptr<IEntityToDataStorageMapping<EntityData>> createMappingFor(Entity* entity) = 0;
};

} // namespace Kestrune::Core
