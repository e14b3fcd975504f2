/*
 * Binds an equaliser's switch to its records and passes each load on to the parts below it. The
 * base class loads the equaliser itself and then calls afterDataLoad, which gives the filter pair
 * and the bands to their own loaders.
 */
#include "core/loading/EqualiserDataLoader.h"

#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

EqualiserDataLoader::EqualiserDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IEqualiser, KestruneCore::IEqualiserData>>& repository,
          const std::shared_ptr<IDataLoader<KestruneCore::IEqualiserBand>>& bandLoader,
          const std::shared_ptr<IDataLoader<KestruneCore::IPassband>>& filterLoader,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
    , m_bandLoader(bandLoader)
    , m_filterLoader(filterLoader)
{
}

EqualiserDataLoader::~EqualiserDataLoader() = default;

EntityDataMappings<KestruneCore::IEqualiser, KestruneCore::IEqualiserData> EqualiserDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IEqualiser;
    using Data = KestruneCore::IEqualiserData;
    // The same predicate guards the switch mapping and the data value copier. It speaks for the
    // equaliser only; bands are bound by their own loader with a predicate of their own.
    const auto predicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    return EntityDataMappings<Entity, Data>::build(
        predicate, scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::enabledProperty, &Data::setEnabled, &Data::enabled, predicate),
        });
}

void EqualiserDataLoader::afterDataLoad(KestruneCore::IEqualiser* equaliser, bool, const SnapshotLoadContext& context)
{
    // The children get the same context as their parent, so they load as part of the same snapshot
    // load. Both child loaders are used unchecked and must be given to the constructor.
    m_filterLoader->loadDataTo(equaliser->passband(), context);
    for (KestruneCore::IEqualiserBand* band : equaliser->equaliserBands())
        m_bandLoader->loadDataTo(band, context);
}

} // namespace Kestrune::Core
