/*
 * Builds the mapping table for an insert point, with rows for the return trim, the send trim and
 * the on switch, and hands it to the DataLoader base in the constructor. An insert has no child
 * blocks to load from here, so the table is all this loader adds.
 */
#include "core/loading/InsertDataLoader.h"

#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

InsertDataLoader::InsertDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IInsert, KestruneCore::IInsertData>>& repository,
                                  const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                  const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

InsertDataLoader::~InsertDataLoader() = default;

EntityDataMappings<KestruneCore::IInsert, KestruneCore::IInsertData> InsertDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IInsert;
    using Data = KestruneCore::IInsertData;
    // The table and its three rows all use this one predicate, so the trims and the switch of an
    // insert are not scoped separately, unlike the values of the input stage.
    const auto predicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    return EntityDataMappings<Entity, Data>::build(
        predicate, scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::returnTrimProperty, &Data::setReturnTrim, &Data::returnTrim, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::sendTrimProperty, &Data::setSendTrim, &Data::sendTrim, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::enabledProperty, &Data::setEnabled, &Data::enabled, predicate),
        });
}

} // namespace Kestrune::Core
