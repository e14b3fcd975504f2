#pragma once

#include <memory>

namespace KestruneCore {
class IReceiverSocket;
class IScopeManager;
class ISenderSocket;
} // namespace KestruneCore

namespace Kestrune::Core {

class ISocketRegistry;

// The last step of making any socket: the socket registry learns of it (weakly), then
// the recall scopes. Every socket factory ends this way.
class SocketRegistration
{
public:
    static void registerSocket(ISocketRegistry& registry,
                               KestruneCore::IScopeManager& scopeManager,
                               const std::shared_ptr<KestruneCore::ISenderSocket>& socket);
    static void registerSocket(ISocketRegistry& registry,
                               KestruneCore::IScopeManager& scopeManager,
                               const std::shared_ptr<KestruneCore::IReceiverSocket>& socket);
};

} // namespace Kestrune::Core
