/*
 * Lists the one stored value of a graphic equaliser band, its gain, and leaves the loading to the
 * DataLoader base. The gain is bound through its change signal, setter and getter, not through a
 * property object.
 */
#include "core/loading/GraphicEqualiserBandDataLoader.h"

#include "core/loading/LoaderFunctionMapping.h"

namespace Kestrune::Core {

GraphicEqualiserBandDataLoader::GraphicEqualiserBandDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<Kestrune::Core::IGraphicEqualiserBand,
                                                    KestruneCore::IGraphicEqualiserBandData>>& repository,
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

EntityDataMappings<Kestrune::Core::IGraphicEqualiserBand, KestruneCore::IGraphicEqualiserBandData>
GraphicEqualiserBandDataLoader::createEntityDataMappings(const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                                         const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = Kestrune::Core::IGraphicEqualiserBand;
    using Data = KestruneCore::IGraphicEqualiserBandData;
    // The band's predicate is given once, to build, because the function mapping takes none of its
    // own. A value that needs a separate rule would use a scoped mapping, as the gang id of the
    // graphic equaliser does.
    return EntityDataMappings<Entity, Data>::build(
        recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor), scopeManager,
        {
            makeLoaderFunctionMapping<Entity, Data>(&Entity::gainChanged, &Entity::setGain, &Entity::gain,
                                                    &Data::setGain, &Data::gain),
        });
}

} // namespace Kestrune::Core
