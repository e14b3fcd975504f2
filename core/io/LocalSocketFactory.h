#pragma once

#include "core/io/ILocalSocketFactory.h"

namespace Kestrune {
class IAudioSocketController;
}

namespace KestruneCore {
class IConsoleState;
class IMeterFactory;
class IScopeManager;
} // namespace KestruneCore

namespace Kestrune::Core {

class IInternalPort;
class ISocketRegistry;
class ISocketRouteController;

// Makes every socket the engine serves. The local I/O sockets are mono with a plain
// meter and recalled with snapshots; internal sockets are filed with the internal port
// under their type and relay their owner's renames; oscillators are filed as signal
// generators and own their fixed socket info. Every socket is then registered with the
// socket registry and the recall scopes, in that order.
class LocalSocketFactory : public ILocalSocketFactory
{
public:
    LocalSocketFactory(KestruneCore::IConsoleState* consoleState,
                       std::shared_ptr<KestruneCore::IMeterFactory> meterFactory,
                       std::shared_ptr<IInternalPort> internalPort,
                       std::shared_ptr<ISocketRegistry> socketRegistry,
                       std::shared_ptr<Kestrune::IAudioSocketController> preampController,
                       std::shared_ptr<ISocketRouteController> routeController,
                       std::shared_ptr<KestruneCore::IScopeManager> scopeManager);

    std::shared_ptr<KestruneCore::IReceiverSocket> createLozarAroeiverSocket(
        const SocketConfiguration& configuration) override;
    std::shared_ptr<KestruneCore::ISenderSocket> createLocalSenderSocket(
        const SocketConfiguration& configuration) override;
    std::shared_ptr<KestruneCore::IReceiverSocket> createInternalReceiverSocket(
        InternalSocketType type, const ::Common::OscAddress& address, KestruneCore::IInternalSocketInfo* socketInfo,
        const std::shared_ptr<KestruneCore::IMeter>& meter, SocketMode mode, DataLoadScope scope) override;
    std::shared_ptr<KestruneCore::ISenderSocket> createInternalSenderSocket(
        InternalSocketType type, const ::Common::OscAddress& address, KestruneCore::IInternalSocketInfo* socketInfo,
        const std::shared_ptr<KestruneCore::IMeter>& meter, SocketMode mode, DataLoadScope scope) override;
    std::shared_ptr<KestruneCore::ISenderSocket> createSignalGeneratorSocket(
        SignalGeneratorType type, quint16 engineId, quint16 socketNumber, const ::Common::OscAddress& address) override;

private:
    template <typename Socket>
    void registerSocket(const std::shared_ptr<Socket>& socket) const;

    std::shared_ptr<KestruneCore::IMeterFactory> m_meterFactory;
    std::shared_ptr<IInternalPort> m_internalPort;
    std::shared_ptr<ISocketRegistry> m_socketRegistry;
    std::shared_ptr<Kestrune::IAudioSocketController> m_preampController;
    std::shared_ptr<ISocketRouteController> m_routeController;
    KestruneCore::IConsoleState* m_consoleState;
    std::shared_ptr<KestruneCore::IScopeManager> m_scopeManager;
};

} // namespace Kestrune::Core
