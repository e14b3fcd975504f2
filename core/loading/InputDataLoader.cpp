/*
 * Builds the mapping table for the input stage: seven rows, each pairing a property with the
 * record's setter and getter and with a recall predicate. The constructor makes the table and
 * gives it to the DataLoader base, and nothing else is done here. Adding a stored value means
 * adding a row and choosing the predicate that decides on its recall.
 */
#include "core/loading/InputDataLoader.h"

#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

InputDataLoader::InputDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IInput, KestruneCore::IInputData>>& repository,
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

InputDataLoader::~InputDataLoader() = default;

// The crossfade manager stays unnamed because none of these rows is a crossfade mapping.
EntityDataMappings<KestruneCore::IInput, KestruneCore::IInputData> InputDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IInput;
    using Data = KestruneCore::IInputData;
    using Scopes = KestruneCore::IScopeManager;
    // Four predicates serve seven rows. With the trim flag on and the delay flag off, for example,
    // the predicate of the trim and polarity rows allows the recall while that of the delay switch
    // and delay time refuses it.
    const auto trim = recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledForInputTrim);
    const auto gainTracking = recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledForInputGainTracking);
    const auto delay = recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledForInputDelay);
    const auto balanceAndWidth = recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledForInputBalanceAndWidth);
    // The general flag is given to the table itself, and the rows carry only the narrower
    // predicates. Each row takes its predicate by value, so the local ones above may go out of
    // scope when this function returns.
    return EntityDataMappings<Entity, Data>::build(
        recallPredicate<Entity, Entity>(&Scopes::dataLoadingIsEnabledFor), scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::trimProperty, &Data::setTrim, &Data::trim, trim),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::polarityProperty, &Data::setPolarity, &Data::polarity, trim),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::gainTrackingEnabledProperty, &Data::setGainTrackingEnabled,
                                                    &Data::gainTrackingEnabled, gainTracking),
            // The switch before the time, the width before the balance.
            makeLoaderPropertyMapping<Entity, Data>(&Entity::delayEnabledProperty, &Data::setDelayEnabled,
                                                    &Data::delayEnabled, delay),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::delayProperty, &Data::setDelay, &Data::delay, delay),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::widthProperty, &Data::setWidth, &Data::width,
                                                    balanceAndWidth),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::balanceProperty, &Data::setBalance, &Data::balance,
                                                    balanceAndWidth),
        });
}

} // namespace Kestrune::Core
