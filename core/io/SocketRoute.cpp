/*
 * Relays a sender's signals to one receiver for as long as the route object lives. The constructor
 * makes the connections, and each slot locks the weak target and does nothing if the receiver is
 * gone. Some changes call the receiver's own handlers, while others are emitted as signals on the
 * receiver.
 */
#include "core/io/SocketRoute.h"

#include "core/io/AbstractReceiverSocket.h"
#include "core/io/ISenderSocket.h"

using KestruneCore::AbstractReceiverSocket;
using KestruneCore::ISenderSocket;

namespace Kestrune::Core {

// The sender is used only to make the connections, and must not be null or nothing would be
// relayed.
SocketRoute::SocketRoute(const std::shared_ptr<ISenderSocket>& sender,
                         const std::weak_ptr<AbstractReceiverSocket>& target)
    : QObject(nullptr)
    , m_target(target)
{
    // Direct: the receiver follows inside the sender's change, in the sender's thread.
    const ISenderSocket* source = sender.get();
    // The route is the receiving object of each connection, so Qt drops them when either the
    // sender or the route is destroyed, and no explicit disconnect is needed.
    connect(source, &ISenderSocket::enabledChanged, this, &SocketRoute::informTargetEnabledChanged,
            Qt::DirectConnection);
    connect(source, &ISenderSocket::gainChangeDelta, this, &SocketRoute::informTackedGainChanged,
            Qt::DirectConnection);
    connect(source, &ISenderSocket::clearAllCurrentSocketRoutings, this, &SocketRoute::informClearRouting,
            Qt::DirectConnection);
    connect(source, &ISenderSocket::phantomPowerChanged, this, &SocketRoute::informPhantomPowerChanged,
            Qt::DirectConnection);
    connect(source, &ISenderSocket::gainChanged, this, &SocketRoute::informGainChanged, Qt::DirectConnection);
    connect(source, &ISenderSocket::padEnabledChanged, this, &SocketRoute::informPadChanged, Qt::DirectConnection);
    connect(source, &ISenderSocket::frequencyChanged, this, &SocketRoute::informFrequencyChanged,
            Qt::DirectConnection);
    connect(source, &ISenderSocket::hasPropertyChanged, this, &SocketRoute::informHasPropertyChanged,
            Qt::DirectConnection);
}

SocketRoute::~SocketRoute()
{
    // Reset before the signal, so a handler that calls route() gets an empty pointer.
    m_target.reset();
    emit routeCleared();
}

std::weak_ptr<AbstractReceiverSocket> SocketRoute::route() const
{
    return m_target;
}

void SocketRoute::informTargetEnabledChanged()
{
    // The locked pointer keeps the receiver alive until its handler returns.
    if (const auto target = m_target.lock())
        target->routedSocketEnabledChanged();
}

void SocketRoute::informTackedGainChanged(float delta)
{
    if (const auto target = m_target.lock())
        target->routedSocketTrackedGainChanged(delta);
}

void SocketRoute::informClearRouting()
{
    // This local pointer holds the receiver itself, so it stays valid even when the unrouting
    // destroys the route in the middle of the call.
    if (const auto target = m_target.lock())
        target->routedSocketUnroute();
}

void SocketRoute::informPhantomPowerChanged()
{
    if (const auto target = m_target.lock())
        emit target->routedSocketPhantomPowerChanged();
}

// No value travels with this signal, unlike the delta above, so a listener has to read the new
// gain for itself.
void SocketRoute::informGainChanged()
{
    if (const auto target = m_target.lock())
        emit target->routedSocketGainChanged();
}

void SocketRoute::informPadChanged()
{
    if (const auto target = m_target.lock())
        emit target->routedSocketPadEnabledChanged();
}

void SocketRoute::informFrequencyChanged()
{
    if (const auto target = m_target.lock())
        emit target->routedSocketFrequencyChanged();
}

void SocketRoute::informHasPropertyChanged()
{
    if (const auto target = m_target.lock())
        emit target->routedSocketHasPropertyChanged();
}

} // namespace Kestrune::Core
