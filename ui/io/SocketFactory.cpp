/*
 * Builds UI facades for core sockets and hands out the existing one when asked again for the same
 * core. The create methods for real sockets lock the core pointer, which keeps the core alive
 * during the wiring, look in a cache, then build meter and facade, link core signals to facade
 * signals and store the entry. Receivers also get a sender proxy, made before the facade that
 * takes it, and are registered with the store, from which senders read their routes.
 */
#include "ui/io/SocketFactory.h"

#include "common/BatchedConnection.h"
#include "core/console/IMeter.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "ui/io/ISocketStore.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocket.h"
#include "ui/io/SenderSocketProxy.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/Meter.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

SocketFactory::SocketFactory(IMeterFactory* meterFactory, ISocketStore* store, QObject* parent)
    : QObject(parent)
    , m_meterFactory(meterFactory)
    , m_store(store)
{
}

SenderSocket* SocketFactory::createSenderSocketFor(const std::weak_ptr<KestruneCore::ISenderSocket>& socket,
                                                   QObject* parent)
{
    const auto core = socket.lock();
    if (!core)
        return nullptr;
    // value() gives a null pointer for an unknown key, and QPointer does the same for a deleted
    // facade; both lead to a new one.
    const QPointer<SenderSocket> cached = m_senders.value(core.get());
    // If the core died and its address was reused, the old facade's weak pointer locks to null,
    // differs from core, and the entry is passed over. On a hit the parent argument is ignored:
    // the facade keeps its first parent.
    if (cached && cached->coreSocket().lock() == core)
        return cached;

    IMeter* meter = m_meterFactory->createMeter(core->meter(), parent);
    auto* facade = new SenderSocket(socket, meter, m_store, parent);

    using Core = KestruneCore::ISenderSocket;
    // The facade's setters emit nothing, so these links are what tells views about a change.
    BatchedConnection::connect(core.get(), &Core::nameChanged, facade, &AbstractSocket::nameChanged);
    BatchedConnection::connect(core.get(), &Core::enabledChanged, facade, &AbstractSenderSocket::enabledChanged);
    BatchedConnection::connect(core.get(), &Core::modeChanged, facade, &AbstractSocket::modeChanged);
    BatchedConnection::connect(core.get(), &Core::gainChanged, facade, &AbstractSenderSocket::gainChanged);
    BatchedConnection::connect(core.get(), &Core::phantomPowerChanged, facade,
                               &AbstractSenderSocket::phantomPowerChanged);
    BatchedConnection::connect(core.get(), &Core::trimChanged, facade, &AbstractSenderSocket::trimChanged);
    BatchedConnection::connect(core.get(), &Core::padEnabledChanged, facade, &AbstractSenderSocket::padEnabledChanged);
    BatchedConnection::connect(core.get(), &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &AbstractSenderSocket::safeEnabledChanged);
    BatchedConnection::connect(core.get(), &Core::routesChanged, facade, &AbstractSenderSocket::socketRoutesChanged);
    BatchedConnection::connect(core.get(), &Core::socketSwitchedToMicChanged, facade,
                               &AbstractSenderSocket::socketSwitchedToMicChanged);
    BatchedConnection::connect(core.get(), &Core::hasPropertyChanged, facade,
                               &AbstractSenderSocket::hasPropertyChanged);
    BatchedConnection::connect(core.get(), &Core::socketControlModeChanged, facade,
                               &AbstractSenderSocket::socketControlModeChanged);
    BatchedConnection::connect(core.get(), &Core::frequencyChanged, facade, &AbstractSenderSocket::frequencyChanged);

    // Overwrites a stale entry left under the same address.
    m_senders.insert(core.get(), facade);
    return facade;
}

ReceiverSocket* SocketFactory::createReceiverSocketFor(const std::weak_ptr<KestruneCore::IReceiverSocket>& socket,
                                                       QObject* parent)
{
    const auto core = socket.lock();
    if (!core)
        return nullptr;
    const QPointer<ReceiverSocket> cached = m_receivers.value(core.get());
    if (cached && cached->coreSocket().lock() == core)
        return cached;

    auto* proxy = new SenderSocketProxy(m_store, parent);
    IMeter* meter = m_meterFactory->createMeter(core->meter(), parent);
    auto* facade = new ReceiverSocket(socket, meter, proxy, parent);

    using Core = KestruneCore::IReceiverSocket;
    // One routing change in the core is announced twice, as a new audio source and as a changed
    // routed state; RouteModel reloads on the first of these.
    BatchedConnection::connect(core.get(), &Core::socketRoutingChanged, facade, &ReceiverSocket::audioSourceChanged);
    BatchedConnection::connect(core.get(), &Core::socketRoutingChanged, facade, &ReceiverSocket::isRoutedChanged);
    BatchedConnection::connect(core.get(), &Core::nameChanged, facade, &AbstractSocket::nameChanged);
    BatchedConnection::connect(core.get(), &Core::enabledChanged, facade, &ReceiverSocket::enabledChanged);
    BatchedConnection::connect(core.get(), &Core::modeChanged, facade, &AbstractSocket::modeChanged);
    BatchedConnection::connect(core.get(), &KestruneCore::CoreObject::safeEnabledChanged, facade,
                               &ReceiverSocket::safeEnabledChanged);

    // SenderSocket::socketRoutes() asks the store for receivers, so each new facade is registered
    // here; a cache hit returns before this point.
    m_store->registerSocket(facade);
    m_receivers.insert(core.get(), facade);
    return facade;
}

ReceiverSocket* SocketFactory::createNullReceiverSocket(QObject* parent)
{
    // One shared placeholder serves all callers while it lives; it keeps the parent of the call
    // that made it and is built anew once deleted.
    if (m_nullReceiver)
        return m_nullReceiver;
    auto* proxy = new SenderSocketProxy(m_store, parent);
    IMeter* meter = m_meterFactory->createMeter(std::weak_ptr<KestruneCore::IMeter>(), parent);
    // It has no core, so no signals are linked and it is not registered in the store.
    m_nullReceiver = new ReceiverSocket(std::weak_ptr<KestruneCore::IReceiverSocket>(), meter, proxy, parent);
    return m_nullReceiver;
}

} // namespace UserInterface
