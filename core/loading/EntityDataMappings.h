/*
 * Turns one list of descriptors into the three parts a loader is built from. Each descriptor gives
 * one step to the value copier and one to the data value copier, and the list itself then goes to
 * the mapping factory. Because all three come from the same list, a field added to it reaches each
 * of them, in the same order.
 */
#pragma once

#include "core/loading/DataValueCopier.h"
#include "core/loading/EntityToDataStorageMappingFactory.h"
#include "core/loading/IDataValueCopier.h"
#include "core/loading/IEntityToDataStorageMappingFactory.h"
#include "core/loading/ILoaderMapping.h"
#include "core/loading/IValueCopier.h"
#include "core/loading/RecallPredicate.h"
#include "core/loading/ValueCopier.h"

#include <memory>
#include <utility>

namespace Kestrune::Core {

// The three parts a loader is built from, all made from one list of descriptors: what a
// concrete loader's createEntityDataMappings returns.
template <typename Entity, typename EntityData>
struct EntityDataMappings
{
    std::unique_ptr<IValueCopier<Entity, EntityData>> valueCopier;
    std::unique_ptr<IDataValueCopier<Entity, EntityData>> dataValueCopier;
    std::unique_ptr<IEntityToDataStorageMappingFactory<Entity, EntityData>> mappingFactory;

    // Eleven descriptors, as in the equaliser band loader, give two lists of eleven steps. The
    // predicate goes only to the data value copier; the value copier gets nothing but its steps.
    static EntityDataMappings build(RecallPredicate<Entity> loaderPredicate,
                                    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                    LoaderMappings<Entity, EntityData> mappings)
    {
        typename ValueCopier<Entity, EntityData>::Steps valueSteps;
        typename DataValueCopier<Entity, EntityData>::Steps dataSteps;
        for (const auto& mapping : mappings) {
            valueSteps.push_back(mapping->createValueCopyStep());
            dataSteps.push_back(mapping->createDataValueCopyStep());
        }
        EntityDataMappings parts;
        parts.valueCopier = std::make_unique<ValueCopier<Entity, EntityData>>(std::move(valueSteps));
        parts.dataValueCopier = std::make_unique<DataValueCopier<Entity, EntityData>>(
            std::move(loaderPredicate), scopeManager, std::move(dataSteps));
        // The descriptors are given away last, because the loop above still needs them to make the
        // steps.
        parts.mappingFactory =
            std::make_unique<EntityToDataStorageMappingFactory<Entity, EntityData>>(std::move(mappings));
        return parts;
    }
};

} // namespace Kestrune::Core
