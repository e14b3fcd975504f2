/*
 * Maps the cutoff frequencies and the switches of a low-pass and high-pass pair to their stored
 * record. The constructor builds the table and gives it to the DataLoader base with the
 * repository. One table serves a passband whatever object owns it, since the entries refer to the
 * passband alone.
 */
#include "core/loading/PassbandDataLoader.h"

#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

PassbandDataLoader::PassbandDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IPassband, KestruneCore::IPassbandData>>& repository,
                                      const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                      const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

PassbandDataLoader::~PassbandDataLoader() = default;

EntityDataMappings<KestruneCore::IPassband, KestruneCore::IPassbandData> PassbandDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IPassband;
    using Data = KestruneCore::IPassbandData;
    // One question covers the whole pair: the predicate takes the passband, not a single filter,
    // so it cannot let the low-pass through and hold the high-pass back.
    const auto predicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    // The two sides use different names: lowPassFilterFrequencyProperty, for example, belongs with
    // lowPassCutoffFrequency. Keep setter and getter of an entry on the same record value, or a
    // value would be read from one place and written to another.
    return EntityDataMappings<Entity, Data>::build(
        predicate, scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::lowPassFilterFrequencyProperty, &Data::setLowPassCutoffFrequency, &Data::lowPassCutoffFrequency, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::lowPassFilterEnabledProperty, &Data::setLowPassEnabled, &Data::lowPassEnabled, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::highPassFilterFrequencyProperty, &Data::setHighPassCutoffFrequency, &Data::highPassCutoffFrequency, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::highPassFilterEnabledProperty, &Data::setHighPassEnabled, &Data::highPassEnabled, predicate),
        });
}

} // namespace Kestrune::Core
