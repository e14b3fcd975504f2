/*
 * Builds the receiver and sender sockets for cards in the two expansion slots. Both create methods
 * take the same path: they read the address from the configuration, have the meter factory make a
 * meter for that address, construct a mono socket with the shared collaborators, and register it
 * before returning it. The factory keeps no list of what it has made, so a second call with the
 * same configuration builds another socket.
 */
#include "core/io/ExoSocketFactory.h"

#include "common/OscAddress.h"
#include "core/console/IMeterFactory.h"
#include "core/io/ExoReceiverSocket.h"
#include "core/io/ExoSenderSocket.h"
#include "core/io/ISocketRegistry.h"
#include "core/io/SocketConfiguration.h"
#include "core/io/SocketRegistration.h"
#include "core/session/IScopeManager.h"

#include <utility>

namespace Kestrune::Core {

namespace {

// Every port type other than ExoSlot2 gives false and is treated as the first slot.
bool isInSecondSlot(const SocketConfiguration& configuration)
{
    return configuration.socketPortType() == SocketPortType::ExoSlot2;
}

} // namespace

// The console state is borrowed and passed on to every socket, while the other collaborators are
// shared. The meter factory, registry and scope manager are dereferenced on each creation, so they
// must not be null.
ExoSocketFactory::ExoSocketFactory(KestruneCore::IConsoleState* consoleState,
                                   std::shared_ptr<ISocketRouteController> routeController,
                                   std::shared_ptr<KestruneCore::IMeterFactory> meterFactory,
                                   std::shared_ptr<ISocketRegistry> socketRegistry,
                                   std::shared_ptr<KestruneCore::IScopeManager> scopeManager)
    : m_consoleState(consoleState)
    , m_routeController(std::move(routeController))
    , m_meterFactory(std::move(meterFactory))
    , m_socketRegistry(std::move(socketRegistry))
    , m_scopeManager(std::move(scopeManager))
{
}

std::shared_ptr<KestruneCore::IExoReceiverSocket> ExoSocketFactory::createExoReceiverSocket(
    const SocketConfiguration& configuration,
    const std::shared_ptr<Kestrune::IAudioSocketController>& cardController) const
{
    const ::Common::OscAddress address = configuration.socketAddress();
    std::shared_ptr<KestruneCore::IExoReceiverSocket> socket = std::make_shared<KestruneCore::ExoReceiverSocket>(
        m_consoleState, cardController, m_routeController, address, configuration.socketHardwareId(),
        configuration.socketType(), configuration.socketNumber(), m_meterFactory->createOutputMeter(address),
        SocketMode::Mono, isInSecondSlot(configuration), DataLoadScope::Recalled);
    // The pointer converted to IReceiverSocket shares ownership with socket, so the registered
    // object is the very one the caller receives.
    SocketRegistration::registerSocket(*m_socketRegistry, *m_scopeManager,
                                       std::shared_ptr<KestruneCore::IReceiverSocket>(socket));
    return socket;
}

std::shared_ptr<KestruneCore::IExoSenderSocket> ExoSocketFactory::createExoSenderSocket(
    const SocketConfiguration& configuration,
    const std::shared_ptr<Kestrune::IAudioSocketController>& cardController) const
{
    const ::Common::OscAddress address = configuration.socketAddress();
    // Unlike a receiver, a sender takes no route controller, and its meter is an input meter.
    std::shared_ptr<KestruneCore::IExoSenderSocket> socket = std::make_shared<KestruneCore::ExoSenderSocket>(
        m_consoleState, cardController, address, configuration.socketHardwareId(), configuration.socketType(),
        configuration.socketNumber(), m_meterFactory->createInputMeter(address), SocketMode::Mono,
        isInSecondSlot(configuration), DataLoadScope::Recalled);
    SocketRegistration::registerSocket(*m_socketRegistry, *m_scopeManager,
                                       std::shared_ptr<KestruneCore::ISenderSocket>(socket));
    return socket;
}

} // namespace Kestrune::Core
