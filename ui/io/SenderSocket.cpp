/*
 * Turns calls on a sender facade into calls on a core socket held by weak pointer. Each accessor
 * locks the pointer for the length of one call, so the core object cannot vanish midway and is not
 * kept alive afterwards. Setters emit nothing here; change signals are wired from the core by the
 * socket factory or the proxy. Route queries take two paths: whether a route exists is asked of
 * the core, while the receiver facades come from the store.
 */
#include "ui/io/SenderSocket.h"

#include "core/io/ISenderSocket.h"
#include "ui/io/ISocketStore.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/strip/IMeter.h"

namespace UserInterface {

using Kestrune::SocketType;

SenderSocket::SenderSocket(const std::weak_ptr<KestruneCore::ISenderSocket>& coreSocket, IMeter* meter,
                           ISocketStore* store, QObject* parent)
    : AbstractSenderSocket(parent)
    , m_coreSocket(coreSocket)
    , m_meter(meter)
    , m_store(store)
{
}

quint16 SenderSocket::number() const
{
    const auto core = m_coreSocket.lock();
    return core ? core->socketNumber() : 0;
}

QString SenderSocket::name() const
{
    const auto core = m_coreSocket.lock();
    if (!core)
        return QString();
    // Channel outputs and the oscillator carry names of their own.
    const SocketType coreType = core->socketType();
    // These two types use the core's name; the rest fall through to the base class.
    if (coreType == SocketType::Internal || coreType == SocketType::SignalGenerator)
        return core->name();
    return AbstractSocket::name();
}

SocketTypeClass::SocketType SenderSocket::type() const
{
    const auto core = m_coreSocket.lock();
    // The cast carries the number over unchanged, so both enumerations must give each type the
    // same value.
    return core ? static_cast<SocketTypeClass::SocketType>(core->socketType()) : SocketTypeClass::Internal;
}

SocketModeClass::SocketMode SenderSocket::mode() const
{
    const auto core = m_coreSocket.lock();
    // Relies on matching numbers too: a core mode of 3 arrives as SideChain. Mono is the answer
    // without a core sender.
    return core ? static_cast<SocketModeClass::SocketMode>(core->mode()) : SocketModeClass::Mono;
}

bool SenderSocket::enabled() const
{
    const auto core = m_coreSocket.lock();
    return core && core->enabled();
}

float SenderSocket::gain() const
{
    const auto core = m_coreSocket.lock();
    return core ? core->gain() : 0.0f;
}

float SenderSocket::trim() const
{
    const auto core = m_coreSocket.lock();
    return core ? core->trim() : 0.0f;
}

bool SenderSocket::phantomPower() const
{
    const auto core = m_coreSocket.lock();
    return core && core->phantomPower();
}

bool SenderSocket::padEnabled() const
{
    const auto core = m_coreSocket.lock();
    return core && core->padEnabled();
}

int SenderSocket::frequency() const
{
    const auto core = m_coreSocket.lock();
    return core ? core->frequency() : 0;
}

bool SenderSocket::socketSwitchedToMic() const
{
    const auto core = m_coreSocket.lock();
    return core && core->socketSwitchedToMic();
}

Port::SocketControlMode SenderSocket::socketControlMode() const
{
    const auto core = m_coreSocket.lock();
    return core ? static_cast<Port::SocketControlMode>(core->controlMode()) : Port::Full;
}

void SenderSocket::setGain(float gain)
{
    if (const auto core = m_coreSocket.lock())
        core->setGain(gain);
}

void SenderSocket::setTrim(float trim)
{
    if (const auto core = m_coreSocket.lock())
        core->setTrim(trim);
}

void SenderSocket::setPhantomPower(bool on)
{
    if (const auto core = m_coreSocket.lock())
        core->setPhantomPower(on);
}

void SenderSocket::setPadEnabled(bool on)
{
    if (const auto core = m_coreSocket.lock())
        core->setPadEnabled(on);
}

void SenderSocket::setFrequency(int frequency)
{
    if (const auto core = m_coreSocket.lock())
        core->setFrequency(frequency);
}

void SenderSocket::switchSocketToMic(bool mic)
{
    if (const auto core = m_coreSocket.lock())
        core->switchSocketToMic(mic);
}

std::weak_ptr<KestruneCore::ISenderSocket> SenderSocket::coreSocket() const
{
    return m_coreSocket;
}

bool SenderSocket::safeEnabled() const
{
    const auto core = m_coreSocket.lock();
    return core && core->safeEnabled();
}

void SenderSocket::enableSafe(bool enabled)
{
    if (const auto core = m_coreSocket.lock())
        core->enableSafe(enabled);
}

bool SenderSocket::isRouted() const
{
    const auto core = m_coreSocket.lock();
    return core && !core->routes().isEmpty();
}

QList<ReceiverSocket*> SenderSocket::socketRoutes() const
{
    if (!m_store)
        return {};
    // The store takes a non-const pointer, hence the cast; the facade itself is the key, not the
    // core socket.
    return m_store->getRoutedSocketsFor(const_cast<SenderSocket*>(this));
}

void SenderSocket::clearAllRoutings()
{
    if (const auto core = m_coreSocket.lock())
        core->clearAllRoutings();
}

IMeter* SenderSocket::meter() const
{
    return m_meter;
}

ReceiverSocket* SenderSocket::receiverSocket() const
{
    if (!isRouted())
        return nullptr;
    const QList<ReceiverSocket*> routes = socketRoutes();
    // The core may report a route for which the store returns no facade, so the list is checked
    // again before first(), which needs a non-empty list.
    return routes.isEmpty() ? nullptr : routes.first();
}

int SenderSocket::receiverSocketCount() const
{
    // Each call asks the store afresh, so a count can be outdated by the time receiverSocketAt()
    // is used; that method checks the index against its own list.
    return socketRoutes().size();
}

ReceiverSocket* SenderSocket::receiverSocketAt(int index) const
{
    if (index < 0)
        return nullptr;
    const QList<ReceiverSocket*> routes = socketRoutes();
    // With two routes, index 1 gives the second and index 2 gives null.
    return index < routes.size() ? routes.at(index) : nullptr;
}

void SenderSocket::changeTarget(const std::weak_ptr<KestruneCore::ISenderSocket>& coreSocket)
{
    // Only the pointer changes: meter and store stay, and signal connections are left to the
    // caller.
    m_coreSocket = coreSocket;
}

} // namespace UserInterface

#include "moc_SenderSocket.cpp"
