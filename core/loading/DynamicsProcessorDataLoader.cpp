/*
 * Declares which eight values of a dynamics processor are exchanged with its stored record and
 * leaves the loading itself to the DataLoader base. The constructor builds the rows and passes
 * them up with the repository. One recall rule serves both the loader as a whole and every row.
 */
#include "core/loading/DynamicsProcessorDataLoader.h"

#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

// Calling createEntityDataMappings in the base initialiser works because it is static: the base is
// not constructed yet at that point.
DynamicsProcessorDataLoader::DynamicsProcessorDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IDynamicsProcessor, KestruneCore::IDynamicsProcessorData>>& repository,
                                                        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                                        const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

DynamicsProcessorDataLoader::~DynamicsProcessorDataLoader() = default;

EntityDataMappings<KestruneCore::IDynamicsProcessor, KestruneCore::IDynamicsProcessorData> DynamicsProcessorDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IDynamicsProcessor;
    using Data = KestruneCore::IDynamicsProcessorData;
    const auto predicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    // Each row ties an object property to the record's setter and getter for the same value, and
    // all three must match. With setHold beside release, for example, one value would be stored
    // and another read back, and the compiler accepts that if the types agree.
    return EntityDataMappings<Entity, Data>::build(
        predicate, scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::holdProperty, &Data::setHold, &Data::hold, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::releaseProperty, &Data::setRelease, &Data::release, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::attackProperty, &Data::setAttack, &Data::attack, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::ratioProperty, &Data::setRatio, &Data::ratio, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::kneeProperty, &Data::setKnee, &Data::knee, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::thresholdProperty, &Data::setThreshold, &Data::threshold, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::rangeProperty, &Data::setRange, &Data::range, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::gainProperty, &Data::setGain, &Data::gain, predicate),
        });
}

} // namespace Kestrune::Core
