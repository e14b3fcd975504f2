/*
 * Maps the mode and the enabled switch of a multiband dynamics block to its record, then passes
 * the load on to the parts of the block. The constructor gives the mapping table to the DataLoader
 * base and keeps the two child loaders, which afterDataLoad calls with the context it received.
 * Block and parts are thus loaded for the same snapshot, each part through its own loader.
 */
#include "core/loading/MultiBandDynamicsDataLoader.h"

#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

MultiBandDynamicsDataLoader::MultiBandDynamicsDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IMultiBandDynamics, KestruneCore::IMultiBandDynamicsData>>& repository,
          const std::shared_ptr<IDataLoader<KestruneCore::IDynamicsProcessor>>& processorLoader,
          const std::shared_ptr<IDataLoader<KestruneCore::IPassband>>& filterLoader,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
    , m_processorLoader(processorLoader)
    , m_filterLoader(filterLoader)
{
}

MultiBandDynamicsDataLoader::~MultiBandDynamicsDataLoader() = default;

EntityDataMappings<KestruneCore::IMultiBandDynamics, KestruneCore::IMultiBandDynamicsData> MultiBandDynamicsDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IMultiBandDynamics;
    using Data = KestruneCore::IMultiBandDynamicsData;
    // The same predicate goes to build and to both mappings, so the block and its values rest on
    // one scope question.
    const auto predicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    return EntityDataMappings<Entity, Data>::build(
        predicate, scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::modeProperty, &Data::setMode, &Data::mode, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::enabledProperty, &Data::setEnabled, &Data::enabled, predicate),
        });
}

// The first-bind flag is left unnamed because a first bind and a recall take the same path here.
// The block must not be null.
void MultiBandDynamicsDataLoader::afterDataLoad(KestruneCore::IMultiBandDynamics* dynamics, bool, const SnapshotLoadContext& context)
{
    m_processorLoader->loadDataTo(dynamics->firstProcessor(), context);
    m_processorLoader->loadDataTo(dynamics->secondProcessor(), context);
    m_processorLoader->loadDataTo(dynamics->thirdProcessor(), context);
    // The passband is not among the mappings above, so this call is what loads it along with the
    // block.
    m_filterLoader->loadDataTo(dynamics->passband(), context);
}

} // namespace Kestrune::Core
