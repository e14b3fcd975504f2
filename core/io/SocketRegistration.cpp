/*
 * Passes one new socket to two collaborators and keeps nothing itself, so the caller's shared
 * pointer has to keep the socket alive.
 */
#include "core/io/SocketRegistration.h"

#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/io/ISocketRegistry.h"
#include "core/session/IScopeManager.h"

namespace Kestrune::Core {

void SocketRegistration::registerSocket(ISocketRegistry& registry,
                                        KestruneCore::IScopeManager& scopeManager,
                                        const std::shared_ptr<KestruneCore::ISenderSocket>& socket)
{
    // SocketRegistry skips a socket it already lists, but nothing here stops a repeated call from
    // reaching the scope manager again.
    registry.registerSocket(std::weak_ptr<KestruneCore::ISenderSocket>(socket));
    // A raw pointer carries no ownership.
    scopeManager.registerSenderSocket(socket.get());
}

void SocketRegistration::registerSocket(ISocketRegistry& registry,
                                        KestruneCore::IScopeManager& scopeManager,
                                        const std::shared_ptr<KestruneCore::IReceiverSocket>& socket)
{
    registry.registerSocket(std::weak_ptr<KestruneCore::IReceiverSocket>(socket));
    scopeManager.registerReceiverSocket(socket.get());
}

} // namespace Kestrune::Core
