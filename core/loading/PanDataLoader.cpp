/*
 * Maps three values of a panner, the LRM send gain, the LCR blend and the balance, to its stored
 * record. The constructor builds the table and passes it with the repository to the DataLoader
 * base, and nothing further is done after a load.
 */
#include "core/loading/PanDataLoader.h"

#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

PanDataLoader::PanDataLoader(const std::shared_ptr<KestruneCore::IRepository<Kestrune::Core::IPanner, KestruneCore::IPanData>>& repository,
                            const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                            const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

PanDataLoader::~PanDataLoader() = default;

// The crossfade manager goes unused: none of these values is given a ramp.
EntityDataMappings<Kestrune::Core::IPanner, KestruneCore::IPanData> PanDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = Kestrune::Core::IPanner;
    using Data = KestruneCore::IPanData;
    const auto predicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    // Each entry names the panner's property, then the record's setter and getter for it. A panner
    // value without an entry here is not bound by this loader.
    return EntityDataMappings<Entity, Data>::build(
        predicate, scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::lrmSendGainProperty, &Data::setLrmSendGain, &Data::lrmSendGain, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::lcrBlendProperty, &Data::setLcrBlend, &Data::lcrBlend, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::balanceProperty, &Data::setBalance, &Data::balance, predicate),
        });
}

} // namespace Kestrune::Core
