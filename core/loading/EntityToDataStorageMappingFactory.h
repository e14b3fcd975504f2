/*
 * Makes the binding of one object from the descriptor list it owns. The list is only read while
 * binding, so one factory can bind many objects, and each gets a MappingData of its own.
 */
#pragma once

#include "core/loading/EntityToDataStorageMapping.h"
#include "core/loading/IEntityToDataStorageMappingFactory.h"
#include "core/loading/ILoaderMapping.h"
#include "core/loading/MappingData.h"

#include <memory>
#include <utility>

namespace Kestrune::Core {

// Binds an object: one store mapping per descriptor, in descriptor order, all sharing the
// object's new MappingData. Targets are left to the loader.
template <typename Entity, typename EntityData>
class EntityToDataStorageMappingFactory final : public IEntityToDataStorageMappingFactory<Entity, EntityData>
{
public:
    explicit EntityToDataStorageMappingFactory(LoaderMappings<Entity, EntityData> mappings)
        : m_mappings(std::move(mappings))
    {
    }

    // The object is passed to each descriptor unchecked. With no descriptors the result is still a
    // working binding that can hold targets.
    std::unique_ptr<IEntityToDataStorageMapping<EntityData>> createMappingFor(Entity* entity) override
    {
        auto data = std::make_shared<MappingData<EntityData>>();
        typename EntityToDataStorageMapping<Entity, EntityData>::DataChangedMappings dataChangedMappings;
        dataChangedMappings.reserve(m_mappings.size());
        for (const auto& mapping : m_mappings)
            dataChangedMappings.push_back(mapping->attachTo(entity, data));
        // The data is moved only after the loop, since every attachTo call needs it; the binding
        // and the attached mappings then work on the same instance.
        return std::make_unique<EntityToDataStorageMapping<Entity, EntityData>>(std::move(data),
                                                                                std::move(dataChangedMappings));
    }

private:
    LoaderMappings<Entity, EntityData> m_mappings;
};

} // namespace Kestrune::Core
