/*
 * Stores and recalls a keyed dynamics block in two stages. Its own side-chain switch, mode and on
 * switch go through the mapping table given to the DataLoader base; its processor and passband are
 * separate objects with loaders of their own, which afterDataLoad calls.
 */
#include "core/loading/KeyedDynamicsDataLoader.h"

#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

KeyedDynamicsDataLoader::KeyedDynamicsDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IKeyedDynamics, KestruneCore::IKeyedDynamicsData>>& repository,
          const std::shared_ptr<IDataLoader<KestruneCore::IDynamicsProcessor>>& processorLoader,
          const std::shared_ptr<IDataLoader<KestruneCore::IPassband>>& filterLoader,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
    , m_processorLoader(processorLoader)
    , m_filterLoader(filterLoader)
{
}

KeyedDynamicsDataLoader::~KeyedDynamicsDataLoader() = default;

EntityDataMappings<KestruneCore::IKeyedDynamics, KestruneCore::IKeyedDynamicsData> KeyedDynamicsDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IKeyedDynamics;
    using Data = KestruneCore::IKeyedDynamicsData;
    // One predicate decides for the table and for each of the three rows, so these values are
    // recalled together or not at all.
    const auto predicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    return EntityDataMappings<Entity, Data>::build(
        predicate, scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::sideChainEnabledProperty, &Data::enableSideChain, &Data::sideChainEnabled, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::modeProperty, &Data::setMode, &Data::mode, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::enabledProperty, &Data::setEnabled, &Data::enabled, predicate),
        });
}

// The first-bind flag is ignored on purpose, so that a later recall reaches the children as well.
// The block must not be null.
void KeyedDynamicsDataLoader::afterDataLoad(KestruneCore::IKeyedDynamics* dynamics, bool, const SnapshotLoadContext& context)
{
    // Both children get the context of the parent's load, so they take part in the same recall.
    m_processorLoader->loadDataTo(dynamics->processor(), context);
    m_filterLoader->loadDataTo(dynamics->passband(), context);
}

} // namespace Kestrune::Core
