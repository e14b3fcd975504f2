/*
 * Describes, as a table of four rows, how the automixer's properties correspond to the fields of
 * its record, and gives that table to the DataLoader base on construction. The class adds no
 * loading steps of its own.
 */
#include "core/loading/AutomixerDataLoader.h"

#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

AutomixerDataLoader::AutomixerDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<Kestrune::Core::IAutomixer, Kestrune::Core::IAutomixerData>>& repository,
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

// Being static, it can supply the base's constructor argument before any part of the object
// exists.
EntityDataMappings<Kestrune::Core::IAutomixer, Kestrune::Core::IAutomixerData> AutomixerDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = Kestrune::Core::IAutomixer;
    using Data = Kestrune::Core::IAutomixerData;
    // One predicate serves the table and each row, so no value has a recall rule of its own.
    const auto predicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    // Each row names a live property, then the record's setter and getter. All three must belong
    // to the same mixer, or one mixer's value would be stored under the other.
    return EntityDataMappings<Entity, Data>::build(
        predicate, scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::mixerBFloor, &Data::setMixerBFloor, &Data::mixerBFloor,
                                                    predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::mixerAFloor, &Data::setMixerAFloor, &Data::mixerAFloor,
                                                    predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::mixerBEnabled, &Data::setMixerBEnabled,
                                                    &Data::mixerBEnabled, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::mixerAEnabled, &Data::setMixerAEnabled,
                                                    &Data::mixerAEnabled, predicate),
        });
}

} // namespace Kestrune::Core
