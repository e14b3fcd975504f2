#pragma once

#include "core/io/IExoSocketFactory.h"

namespace KestruneCore {
class IConsoleState;
class IMeterFactory;
class IScopeManager;
} // namespace KestruneCore

namespace Kestrune::Core {

class ISocketRegistry;
class ISocketRouteController;

// Makes the sockets of the expansion slots, each mono and recalled with snapshots. The
// engine meters a card's inputs as inputs and its outputs as outputs; the socket of the
// second slot addresses that slot's audio port. Used from the engine thread, where the
// card listeners create their hardware.
class ExoSocketFactory : public IExoSocketFactory
{
public:
    ExoSocketFactory(KestruneCore::IConsoleState* consoleState,
                     std::shared_ptr<ISocketRouteController> routeController,
                     std::shared_ptr<KestruneCore::IMeterFactory> meterFactory,
                     std::shared_ptr<ISocketRegistry> socketRegistry,
                     std::shared_ptr<KestruneCore::IScopeManager> scopeManager);

    std::shared_ptr<KestruneCore::IExoReceiverSocket> createExoReceiverSocket(
        const SocketConfiguration& configuration,
        const std::shared_ptr<Kestrune::IAudioSocketController>& cardController) const override;
    std::shared_ptr<KestruneCore::IExoSenderSocket> createExoSenderSocket(
        const SocketConfiguration& configuration,
        const std::shared_ptr<Kestrune::IAudioSocketController>& cardController) const override;

private:
    KestruneCore::IConsoleState* m_consoleState;
    std::shared_ptr<ISocketRouteController> m_routeController;
    std::shared_ptr<KestruneCore::IMeterFactory> m_meterFactory;
    std::shared_ptr<ISocketRegistry> m_socketRegistry;
    std::shared_ptr<KestruneCore::IScopeManager> m_scopeManager;
};

} // namespace Kestrune::Core
