/*
 * Ties the gain and the enabled state of a matrix bus send to the same two values of its stored
 * record. The constructor builds the mapping table and hands it to the DataLoader base together
 * with the repository; this class adds no state and no step of its own after a load.
 */
#include "core/loading/MatrixBusSendDataLoader.h"

#include "core/loading/LoaderFunctionMapping.h"

namespace Kestrune::Core {

// The table is an argument of the base constructor, so it has to come from a static function: no
// member of this object exists yet.
MatrixBusSendDataLoader::MatrixBusSendDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IMatrixBusSend, KestruneCore::IMatrixBusSendData>>&
        repository,
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
{
}

EntityDataMappings<KestruneCore::IMatrixBusSend, KestruneCore::IMatrixBusSendData>
MatrixBusSendDataLoader::createEntityDataMappings(const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                                  const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IMatrixBusSend;
    using Data = KestruneCore::IMatrixBusSendData;
    // Naming the base type explicitly selects the scope question that takes an IMatrixBusSend.
    // Each entry lists the send's change signal, setter and getter, then the record's setter and
    // getter.
    return EntityDataMappings<Entity, Data>::build(
        recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor), scopeManager,
        {
            makeLoaderFunctionMapping<Entity, Data>(&Entity::gainChanged, &Entity::setGain, &Entity::gain,
                                                    &Data::setGain, &Data::gain),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::enabledChanged, &Entity::setEnabled, &Entity::enabled,
                                                    &Data::setEnabled, &Data::enabled),
        });
}

} // namespace Kestrune::Core
