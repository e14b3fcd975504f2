/*
 * Binds a graphic equaliser's own values to its records and finishes each load in afterDataLoad.
 * That step first restores gang membership from the gang id the equaliser now holds, then loads
 * the bands one by one. The gang id has a predicate apart from the one for the equaliser as a
 * whole.
 */
#include "core/loading/GraphicEqualiserDataLoader.h"

#include "core/gangs/IGangManager.h"
#include "core/loading/LoaderFunctionMapping.h"
#include "core/loading/RejoinGang.h"
#include "core/loading/ScopedLoaderFunctionMapping.h"
#include "core/processing/IGraphicEqualiserBand.h"

namespace Kestrune::Core {

GraphicEqualiserDataLoader::GraphicEqualiserDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IGraphicEqualiser, KestruneCore::IGraphicEqualiserData>>&
        repository,
    const std::shared_ptr<IDataLoader<IGraphicEqualiserBand>>& bandLoader,
    const std::shared_ptr<KestruneCore::IGangManager>& gangManager,
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
    , m_bandLoader(bandLoader)
    , m_gangManager(gangManager)
{
}

GraphicEqualiserDataLoader::~GraphicEqualiserDataLoader() = default;

EntityDataMappings<KestruneCore::IGraphicEqualiser, KestruneCore::IGraphicEqualiserData>
GraphicEqualiserDataLoader::createEntityDataMappings(const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                                     const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IGraphicEqualiser;
    using Data = KestruneCore::IGraphicEqualiserData;
    using Scopes = KestruneCore::IScopeManager;
    // Output trim and switch follow the predicate given to build. The gang id is a scoped mapping
    // and brings its own, so whether it is loaded can be decided separately from the other two.
    return EntityDataMappings<Entity, Data>::build(
        recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledFor), scopeManager,
        {
            makeScopedLoaderFunctionMapping<Entity, Data>(
                &Entity::gangIdChanged, &Entity::setGangId, &Entity::gangId, &Data::setGangId, &Data::gangId,
                recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledForGraphicEqualiserGang)),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::outputTrimChanged, &Entity::setOutputTrim,
                                                    &Entity::outputTrim, &Data::setOutputTrim, &Data::outputTrim),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::enabledChanged, &Entity::setEnabled, &Entity::enabled,
                                                    &Data::setEnabled, &Data::enabled),
        });
}

void GraphicEqualiserDataLoader::afterDataLoad(KestruneCore::IGraphicEqualiser* equaliser, bool,
                                               const SnapshotLoadContext& context)
{
    // Without a gang manager the gang step is left out and the bands are still loaded.
    if (m_gangManager) {
        // The id is read back from the equaliser, not from the record, so it is the one in force
        // after the load, whether or not the load changed it. The lambda gives rejoinGang the
        // lookup for this kind of gang.
        rejoinGang(equaliser->gangId(), equaliser->gangController(),
                   [this](quint64 id) { return m_gangManager->getGraphicEqualiserGangWithId(id); });
    }
    // Missing bands and bands that hold their loads back are passed over without ending the loop:
    // of a band A, a null entry and a band B whose stopDataLoad is true, only A is loaded.
    for (IGraphicEqualiserBand* band : equaliser->bands()) {
        if (band && !band->stopDataLoad())
            m_bandLoader->loadDataTo(band, context);
    }
}

} // namespace Kestrune::Core
