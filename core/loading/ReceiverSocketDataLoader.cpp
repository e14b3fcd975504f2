#include "core/loading/ReceiverSocketDataLoader.h"

#include "core/io/ISenderSocket.h"
#include "core/io/ISocketRegistry.h"
#include "core/loading/LoaderFunctionMapping.h"

namespace Kestrune::Core {

namespace {

// The routed id follows the route the receiver really has, so that the records never
// hold a route the user did not have.
void keepLiveRoutedId(KestruneCore::IReceiverSocket* receiver)
{
    const auto source = receiver->routedSocket().lock();
    receiver->setRoutedSocketId(source ? source->socketId() : 0);
}

} // namespace

ReceiverSocketDataLoader::ReceiverSocketDataLoader(
    const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IReceiverSocket, KestruneCore::IReceiverSocketData>>& repository,
    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
    const std::shared_ptr<ICrossfadeManager>& crossfadeManager, std::shared_ptr<ISocketRegistry> socketRegistry)
    : DataLoader(repository, createEntityDataMappings(scopeManager, crossfadeManager))
    , m_socketRegistry(std::move(socketRegistry))
{
}

ReceiverSocketDataLoader::~ReceiverSocketDataLoader() = default;

EntityDataMappings<KestruneCore::IReceiverSocket, KestruneCore::IReceiverSocketData>
ReceiverSocketDataLoader::createEntityDataMappings(const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                                   const std::shared_ptr<ICrossfadeManager>&)
{
    using Entity = KestruneCore::IReceiverSocket;
    using Data = KestruneCore::IReceiverSocketData;
    // The recall sets the id only; the route is made after the load.
    return EntityDataMappings<Entity, Data>::build(
        recallPredicate<Entity, Entity>(&KestruneCore::IScopeManager::dataLoadingIsEnabledFor), scopeManager,
        {
            makeLoaderFunctionMapping<Entity, Data>(&Entity::routedSocketIdChanged, &Entity::setRoutedSocketId,
                                                    &Entity::routedSocketId, &Data::setRoutedSocketId,
                                                    &Data::routedSocketId),
        });
}

void ReceiverSocketDataLoader::afterDataLoad(KestruneCore::IReceiverSocket* receiver, bool firstBind,
                                             const SnapshotLoadContext& context)
{
    if (!m_socketRegistry)
        return;
    const auto sender = m_socketRegistry->findSenderSocketFor(receiver->routedSocketId()).lock();
    if (!sender) {
        // Unroutes a routed receiver; an unrouted one keeps the stale id, so that the route
        // comes back once that sender exists again.
        receiver->setAudioSource({});
        return;
    }
    if (!firstBind && !sender->routingIsAllowedOnSnapshotLoad(context.snapshotId)) {
        keepLiveRoutedId(receiver);
        return;
    }
    receiver->setAudioSource(sender);
    if (receiver->routedSocket().lock() != sender)
        keepLiveRoutedId(receiver);
}

} // namespace Kestrune::Core
