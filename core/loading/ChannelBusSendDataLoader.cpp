/*
 * Lists how the values of a bus send pair up with the fields of its record, and loads the send's
 * panner as a child of the send. The list goes to the DataLoader base, which does the binding,
 * recalling and storing. After each load of a stored send the base calls afterDataLoad, and the
 * panner then follows with the same context.
 */
#include "core/loading/ChannelBusSendDataLoader.h"

#include "core/loading/LoaderFunctionMapping.h"
#include "core/loading/LoaderPropertyMapping.h"

namespace Kestrune::Core {

// The base is built before m_panLoader, so the mappings come from a static method that works on
// the constructor's parameters and cannot touch a member that is not yet set.
ChannelBusSendDataLoader::ChannelBusSendDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IChannelBusSend, KestruneCore::IChannelBusSendData>>&
        repository,
    const std::shared_ptr<IDataLoader<IPanner>>& panLoader,
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
    , m_panLoader(panLoader)
{
}

ChannelBusSendDataLoader::~ChannelBusSendDataLoader() = default;

// The three function rows name a change signal, a setter and a getter for the object, and carry no
// predicate of their own. The position row works on a Property and takes its predicate directly,
// so sendPredicate is given both to build and to that row.
EntityDataMappings<KestruneCore::IChannelBusSend, KestruneCore::IChannelBusSendData>
ChannelBusSendDataLoader::createEntityDataMappings(const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                                   const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IChannelBusSend;
    using Data = KestruneCore::IChannelBusSendData;
    // The group-send or aux-send flag of the sending channel, by the mode of the bus fed.
    const auto sendPredicate = recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor);
    // The switches and the aux gain are restored in this order: each setter presents the
    // values restored before it while the bus is in aux mode.
    return EntityDataMappings<Entity, Data>::build(
        sendPredicate, scopeManager,
        {
            makeLoaderFunctionMapping<Entity, Data>(&Entity::enabledInGroupModeChanged, &Entity::setEnabledInGroupMode,
                                                    &Entity::enabledInGroupMode, &Data::setEnabledInGroupMode,
                                                    &Data::enabledInGroupMode),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::enabledInAuxModeChanged, &Entity::setEnabledInAuxMode,
                                                    &Entity::enabledInAuxMode, &Data::setEnabledInAuxMode,
                                                    &Data::enabledInAuxMode),
            makeLoaderFunctionMapping<Entity, Data>(&Entity::gainInAuxModeChanged, &Entity::setGainInAuxMode,
                                                    &Entity::gainInAuxMode, &Data::setGainInAuxMode,
                                                    &Data::gainInAuxMode),
            makeLoaderPropertyMapping<Entity, Data>(&Entity::positionProperty, &Data::setBusSendPosition,
                                                    &Data::busSendPosition, sendPredicate),
        });
}

// The first-bind flag is ignored because the panner has to follow on later recalls too. The base
// also gets here when the send's scope is SnapshotNotRecalled: the send's values are then not
// copied from the snapshot record, yet its panner is still handed on.
void ChannelBusSendDataLoader::afterDataLoad(KestruneCore::IChannelBusSend* send, bool, const SnapshotLoadContext& context)
{
    // The send's own values are already in place here, as the base calls this step last.
    m_panLoader->loadDataTo(send->panner(), context);
}

} // namespace Kestrune::Core
