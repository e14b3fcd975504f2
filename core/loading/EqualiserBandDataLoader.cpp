/*
 * Lists what is stored for an equaliser band and hands the list to the DataLoader base, which does
 * the loading. The ten parameters are bound through their properties, and the name through its
 * change signal, setter and getter. The class adds no step after a load. The scope manager
 * decides, through one predicate, whether a band takes part in a recall.
 */
#include "core/loading/EqualiserBandDataLoader.h"

#include "core/loading/LoaderFunctionMapping.h"
#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

// The mappings are built before the base class exists, which works because
// createEntityDataMappings is static and uses only its arguments.
EqualiserBandDataLoader::EqualiserBandDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IEqualiserBand, Kestrune::Core::IEqualiserBandData>>& repository,
                                                const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                                const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

EqualiserBandDataLoader::~EqualiserBandDataLoader() = default;

EntityDataMappings<KestruneCore::IEqualiserBand, Kestrune::Core::IEqualiserBandData> EqualiserBandDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IEqualiserBand;
    using Data = Kestrune::Core::IEqualiserBandData;
    // One predicate is shared by the ten property mappings and by build, so all of them ask the
    // same question about the band. Giving one parameter a different predicate would let a recall
    // split the band.
    const auto predicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    // Each entry names the band's property, then the record's setter and getter. All three must
    // belong to the same parameter: a mix-up such as attack with release can still compile where
    // the types match, and would then store one value in the other's place.
    return EntityDataMappings<Entity, Data>::build(
        predicate, scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::dynamicsReleaseProperty, &Data::setDynamicsRelease, &Data::dynamicsRelease, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::dynamicsAttackProperty, &Data::setDynamicsAttack, &Data::dynamicsAttack, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::dynamicsRatioProperty, &Data::setDynamicsRatio, &Data::dynamicsRatio, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::dynamicsThresholdProperty, &Data::setDynamicsThreshold, &Data::dynamicsThreshold, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::dynamicsModeProperty, &Data::setDynamicsMode, &Data::dynamicsMode, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::dynamicsEnabledProperty, &Data::setDynamicsEnabled, &Data::dynamicsEnabled, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::bandTypeProperty, &Data::setBandType, &Data::bandType, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::qValueProperty, &Data::setQValue, &Data::QValue, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::frequencyProperty, &Data::setFrequency, &Data::frequency, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::gainProperty, &Data::setGain, &Data::gain, predicate),
            // The name has no predicate of its own: it follows the band's.
            makeLoaderFunctionMapping<Entity, Data>(&Entity::nameChanged, &Entity::setName, &Entity::name,
                                                    &Data::setName, &Data::name),
        });
}

} // namespace Kestrune::Core
