/*
 * Builds sockets and makes them known to the rest of the engine. Local sockets take their address,
 * hardware id, type and number from a configuration, while internal ones get their address, socket
 * info and meter from the caller. Each create method builds the concrete socket first, files it
 * with the internal port if it is not a local one, and ends in registerSocket. Receivers are also
 * given the route controller, which senders do without.
 */
#include "core/io/LocalSocketFactory.h"

#include "common/OscAddress.h"
#include "core/console/IMeterFactory.h"
#include "core/io/IInternalPort.h"
#include "core/io/ISocketRegistry.h"
#include "core/io/InternalReceiverSocket.h"
#include "core/io/InternalSenderSocket.h"
#include "core/io/InternalSocketInfo.h"
#include "core/io/ReceiverSocket.h"
#include "core/io/SenderSocket.h"
#include "core/io/SignalGeneratorSenderSocket.h"
#include "core/io/SocketConfiguration.h"
#include "core/io/SocketRegistration.h"
#include "core/session/IScopeManager.h"

#include <utility>

namespace Kestrune::Core {

// The console state is kept as a plain pointer and not owned, so it must stay alive for as long as
// sockets are made here. The other collaborators are shared, and their pointers are moved into the
// members.
LocalSocketFactory::LocalSocketFactory(KestruneCore::IConsoleState* consoleState,
                                       std::shared_ptr<KestruneCore::IMeterFactory> meterFactory,
                                       std::shared_ptr<IInternalPort> internalPort,
                                       std::shared_ptr<ISocketRegistry> socketRegistry,
                                       std::shared_ptr<Kestrune::IAudioSocketController> preampController,
                                       std::shared_ptr<ISocketRouteController> routeController,
                                       std::shared_ptr<KestruneCore::IScopeManager> scopeManager)
    : m_meterFactory(std::move(meterFactory))
    , m_internalPort(std::move(internalPort))
    , m_socketRegistry(std::move(socketRegistry))
    , m_preampController(std::move(preampController))
    , m_routeController(std::move(routeController))
    , m_consoleState(consoleState)
    , m_scopeManager(std::move(scopeManager))
{
}

// Builds a receiver for one local input. The same address names both the socket and the meter
// created for it, so the two stay matched.
std::shared_ptr<KestruneCore::IReceiverSocket> LocalSocketFactory::createLozarAroeiverSocket(
    const SocketConfiguration& configuration)
{
    const ::Common::OscAddress address = configuration.socketAddress();
    // The variable has the interface type on purpose: registerSocket deduces its template argument
    // from it, so registration sees an IReceiverSocket and not the concrete class.
    std::shared_ptr<KestruneCore::IReceiverSocket> socket = std::make_shared<KestruneCore::ReceiverSocket>(
        m_consoleState, m_preampController, m_routeController, address, configuration.socketHardwareId(),
        configuration.socketType(), configuration.socketNumber(), m_meterFactory->createMeter(address),
        SocketMode::Mono, DataLoadScope::Recalled);
    registerSocket(socket);
    return socket;
}

// Sender counterpart of the local receiver: it has the same configuration fields, its own new
// meter and the same fixed mode and scope, but takes no route controller.
std::shared_ptr<KestruneCore::ISenderSocket> LocalSocketFactory::createLocalSenderSocket(
    const SocketConfiguration& configuration)
{
    const ::Common::OscAddress address = configuration.socketAddress();
    std::shared_ptr<KestruneCore::ISenderSocket> socket = std::make_shared<KestruneCore::SenderSocket>(
        m_consoleState, m_preampController, address, configuration.socketHardwareId(), configuration.socketType(),
        configuration.socketNumber(), m_meterFactory->createMeter(address), SocketMode::Mono, DataLoadScope::Recalled);
    registerSocket(socket);
    return socket;
}

// The meter, mode and scope are the caller's choice here, unlike for local sockets, where they are
// fixed. The socket info must be alive during the call, since the socket is built with it and its
// signal is connected.
std::shared_ptr<KestruneCore::IReceiverSocket> LocalSocketFactory::createInternalReceiverSocket(
    InternalSocketType type, const ::Common::OscAddress& address, KestruneCore::IInternalSocketInfo* socketInfo,
    const std::shared_ptr<KestruneCore::IMeter>& meter, SocketMode mode, DataLoadScope scope)
{
    std::shared_ptr<KestruneCore::IReceiverSocket> socket = std::make_shared<KestruneCore::InternalReceiverSocket>(
        m_consoleState, m_preampController, m_routeController, type, address, socketInfo, meter, mode, scope);
    // Signal to signal: a rename of the info is emitted again as the socket's own nameChanged, so
    // listeners need to know only the socket. Qt drops the connection when either object is
    // destroyed.
    QObject::connect(socketInfo, &KestruneCore::IInternalSocketInfo::nameChanged, socket.get(),
                     &KestruneCore::IReceiverSocket::nameChanged);
    // Filed under its type before registration, so the internal port already holds the socket when
    // the registry and the scopes receive it.
    m_internalPort->addReceiverSocket(type, socket);
    registerSocket(socket);
    return socket;
}

// Mirrors the internal receiver step for step, with the sender list of the internal port as its
// destination.
std::shared_ptr<KestruneCore::ISenderSocket> LocalSocketFactory::createInternalSenderSocket(
    InternalSocketType type, const ::Common::OscAddress& address, KestruneCore::IInternalSocketInfo* socketInfo,
    const std::shared_ptr<KestruneCore::IMeter>& meter, SocketMode mode, DataLoadScope scope)
{
    std::shared_ptr<KestruneCore::ISenderSocket> socket = std::make_shared<KestruneCore::InternalSenderSocket>(
        m_consoleState, m_preampController, type, address, socketInfo, meter, mode, scope);
    QObject::connect(socketInfo, &KestruneCore::IInternalSocketInfo::nameChanged, socket.get(),
                     &KestruneCore::ISenderSocket::nameChanged);
    m_internalPort->addSenderSocket(type, socket);
    registerSocket(socket);
    return socket;
}

std::shared_ptr<KestruneCore::ISenderSocket> LocalSocketFactory::createSignalGeneratorSocket(
    SignalGeneratorType type, quint16 engineId, quint16 socketNumber, const ::Common::OscAddress& address)
{
    // The oscillator's name comes from its type, so the info's name stays empty and no
    // rename is relayed. The socket owns the info.
    auto info = std::make_unique<KestruneCore::InternalSocketInfo>(engineId, QString(), socketNumber, m_scopeManager);
    // Until the socket exists, the unique pointer still owns the info, so an exception while the
    // meter or socket is created frees it.
    std::shared_ptr<KestruneCore::ISenderSocket> socket = std::make_shared<KestruneCore::SignalGeneratorSenderSocket>(
        m_consoleState, m_preampController, type, address, info.get(), m_meterFactory->createMeter(address));
    // Ownership passes to the Qt parent only now that there is a socket to be the parent. QObject
    // deletes its children in its base destructor, so the info outlives the socket's own
    // destructor body.
    info.release()->setParent(socket.get());
    m_internalPort->addSenderSocket(InternalSocketType::SignalGenerator, socket);
    registerSocket(socket);
    return socket;
}

// Shared last step of all create methods, instantiated for the sender and receiver interfaces. The
// template can be defined in this source file because its callers are here too. Registry and scope
// manager are dereferenced, so both must be set.
template <typename Socket>
void LocalSocketFactory::registerSocket(const std::shared_ptr<Socket>& socket) const
{
    SocketRegistration::registerSocket(*m_socketRegistry, *m_scopeManager, socket);
}

} // namespace Kestrune::Core
