/*
 * Builds a table of three property rows for the block's drive, bias and enabled switch, and passes
 * it to the DataLoader base during construction. The crossfade manager is accepted but takes no
 * part in the table.
 */
#include "core/loading/ValvoraDataLoader.h"

#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

ValvoraDataLoader::ValvoraDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IValvora, KestruneCore::IValvoraData>>& repository,
                                    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

ValvoraDataLoader::~ValvoraDataLoader() = default;

EntityDataMappings<KestruneCore::IValvora, KestruneCore::IValvoraData> ValvoraDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IValvora;
    using Data = KestruneCore::IValvoraData;
    // Given to the table and again to each row, because a property row carries its own predicate.
    // With the same one everywhere, the three values answer to the same scope question; a row that
    // needs another scope can be given a different predicate.
    const auto predicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    return EntityDataMappings<Entity, Data>::build(
        predicate, scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::driveProperty, &Data::setDrive, &Data::drive, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::biasProperty, &Data::setBias, &Data::bias, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::enabledProperty, &Data::setEnabled, &Data::enabled, predicate),
        });
}

} // namespace Kestrune::Core
