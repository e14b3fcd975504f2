/*
 * Maps the position and the trim of an output stage to its stored record. The constructor builds
 * the table and hands it to the DataLoader base with the repository; there is no child object to
 * load afterwards.
 */
#include "core/loading/OutputDataLoader.h"

#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

OutputDataLoader::OutputDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IOutput, KestruneCore::IOutputData>>& repository,
                                  const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                  const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

OutputDataLoader::~OutputDataLoader() = default;

// The crossfade manager is left unnamed because neither value is given a ramp.
EntityDataMappings<KestruneCore::IOutput, KestruneCore::IOutputData> OutputDataLoader::createEntityDataMappings(
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager, const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IOutput;
    using Data = KestruneCore::IOutputData;
    // Shared by build and both mappings, so position and trim are judged by the same scope
    // question, put with the output itself.
    const auto predicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    return EntityDataMappings<Entity, Data>::build(
        predicate, scopeManager,
        {
            makeLoaderPropertyMapping<Entity, Data>(&Entity::outputPositionProperty, &Data::setPosition, &Data::position, predicate),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::trimProperty, &Data::setTrim, &Data::trim, predicate),
        });
}

} // namespace Kestrune::Core
