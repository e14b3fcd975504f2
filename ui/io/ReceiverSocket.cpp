/*
 * Wraps a core receiver that may disappear at any time. Each call locks the weak pointer for its
 * own duration; if the core is gone, getters return defaults and setters do nothing. Routing runs
 * in a loop: setAudioSource changes only the core, and the core's routing signal then brings
 * followRouting to repoint the sender proxy.
 */
#include "ui/io/ReceiverSocket.h"

#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"

namespace UserInterface {

ReceiverSocket::ReceiverSocket(const std::weak_ptr<KestruneCore::IReceiverSocket>& coreSocket, IMeter* meter,
                               SenderSocketProxy* senderSocket, QObject* parent)
    : AbstractSocket(parent)
    , m_coreSocket(coreSocket)
    , m_meter(meter)
    , m_senderSocket(senderSocket)
{
    const auto core = m_coreSocket.lock();
    if (!core)
        return;
    // Connected before anyone else listens, so the proxy already shows the new sender
    // when the scene hears of a routing change.
    connect(core.get(), &KestruneCore::IReceiverSocket::socketRoutingChanged, this, &ReceiverSocket::followRouting);
    // A receiver made after its route was set (a card's outputs appear after the session
    // load routed them) shows that sender from the start.
    followRouting();
}

// Runs once from the constructor and again on each routing signal. An unrouted core hands over an
// empty weak pointer, which clears the previous target. The proxy is used unchecked, so it must
// not be null while the core lives.
void ReceiverSocket::followRouting()
{
    if (const auto core = m_coreSocket.lock())
        m_senderSocket->setTarget(core->routedSocket());
}

quint16 ReceiverSocket::number() const
{
    const auto core = m_coreSocket.lock();
    return core ? core->socketNumber() : 0;
}

QString ReceiverSocket::name() const
{
    const auto core = m_coreSocket.lock();
    // Only internal sockets show the core's own name. All others, and a receiver whose core is
    // gone, use the name the base class gives.
    if (core && core->socketType() == Kestrune::SocketType::Internal)
        return core->name();
    return AbstractSocket::name();
}

SocketTypeClass::SocketType ReceiverSocket::type() const
{
    const auto core = m_coreSocket.lock();
    // The cast needs the wrapper's enumeration to keep the core's numbers; the same holds for the
    // mode and port type below.
    return core ? static_cast<SocketTypeClass::SocketType>(core->socketType()) : SocketTypeClass::None;
}

SocketModeClass::SocketMode ReceiverSocket::mode() const
{
    const auto core = m_coreSocket.lock();
    return core ? static_cast<SocketModeClass::SocketMode>(core->mode()) : SocketModeClass::Mono;
}

Kestrune::Core::DeviceType ReceiverSocket::socketCoreDeviceType() const
{
    const auto core = m_coreSocket.lock();
    return core ? core->socketDeviceType() : Kestrune::Core::DeviceType::None;
}

Kestrune::Core::CardType ReceiverSocket::socketCoreCardType() const
{
    const auto core = m_coreSocket.lock();
    return core ? core->socketCardType() : Kestrune::Core::CardType::None;
}

Port::PortType ReceiverSocket::socketPortType() const
{
    const auto core = m_coreSocket.lock();
    return core ? static_cast<Port::PortType>(core->socketPortType()) : Port::PortInternal;
}

quint16 ReceiverSocket::socketPortNumber() const
{
    const auto core = m_coreSocket.lock();
    return core ? core->portNumber() : 0;
}

bool ReceiverSocket::enabled() const
{
    const auto core = m_coreSocket.lock();
    return core && core->enabled();
}

void ReceiverSocket::setEnabled(bool enabled)
{
    if (const auto core = m_coreSocket.lock())
        core->setEnabled(enabled);
}

bool ReceiverSocket::isRouted() const
{
    const auto core = m_coreSocket.lock();
    // The core hands out a weak pointer to its sender, so a sender that has been destroyed counts
    // as unrouted.
    return core && !core->routedSocket().expired();
}

IMeter* ReceiverSocket::meter() const
{
    return m_meter;
}

SenderSocketProxy* ReceiverSocket::senderSocket() const
{
    return m_senderSocket;
}

bool ReceiverSocket::safeEnabled() const
{
    const auto core = m_coreSocket.lock();
    return core && core->safeEnabled();
}

void ReceiverSocket::enableSafe(bool enabled)
{
    if (const auto core = m_coreSocket.lock())
        core->enableSafe(enabled);
}

std::weak_ptr<KestruneCore::IReceiverSocket> ReceiverSocket::coreSocket() const
{
    return m_coreSocket;
}

void ReceiverSocket::setAudioSource(SenderSocket* socket)
{
    const auto core = m_coreSocket.lock();
    if (!core)
        return;
    // An empty weak pointer is how unrouting is expressed to the core. The proxy is not touched
    // here, since it follows the core's signal.
    core->setAudioSource(socket ? socket->coreSocket() : std::weak_ptr<KestruneCore::ISenderSocket>());
}

bool ReceiverSocket::isRoutedTo(SenderSocket* socket) const
{
    if (!socket)
        return false;
    const auto core = m_coreSocket.lock();
    if (!core)
        return false;
    // Both core senders are locked before comparing, so an unrouted receiver never matches a
    // facade whose core is gone.
    const auto routed = core->routedSocket().lock();
    if (!routed)
        return false;
    const auto other = socket->coreSocket().lock();
    // Comparing core senders rather than facades lets two facades of the same sender give the same
    // answer.
    return other && other == routed;
}

} // namespace UserInterface

#include "moc_ReceiverSocket.cpp"
