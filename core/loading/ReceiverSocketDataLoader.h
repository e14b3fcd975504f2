#pragma once

#include "core/io/IReceiverSocket.h"
#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IReceiverSocketData.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;
class ISocketRegistry;

// Binds every receiver socket to its records: the id of the sender it is routed from.
// After each load the route itself is made again from that id through the socket
// registry; a recall asks the sender first whether it may be routed.
class ReceiverSocketDataLoader final
    : public DataLoader<KestruneCore::IReceiverSocket, KestruneCore::IReceiverSocketData>
{
public:
    ReceiverSocketDataLoader(
        const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IReceiverSocket, KestruneCore::IReceiverSocketData>>& repository,
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager, std::shared_ptr<ISocketRegistry> socketRegistry);
    ~ReceiverSocketDataLoader() override;

    // No socket value crossfades: the crossfade manager is not used.
    static EntityDataMappings<KestruneCore::IReceiverSocket, KestruneCore::IReceiverSocketData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

protected:
    // Routes the receiver from the sender of its routed id; the first bind routes
    // unconditionally, a recall only where the sender allows it. A stored sender that is
    // not taken leaves the routed id at the live route's sender.
    void afterDataLoad(KestruneCore::IReceiverSocket* receiver, bool firstBind,
                       const SnapshotLoadContext& context) override;

private:
    std::shared_ptr<ISocketRegistry> m_socketRegistry;
};

} // namespace Kestrune::Core
