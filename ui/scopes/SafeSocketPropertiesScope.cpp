/*
 * Works out one channel's socket safe from the senders currently routed into its receiver sockets.
 * The receiver sockets are fixed at construction, but their senders are looked up afresh on each
 * read or write. When a route changes, the safe connections are moved to the new senders and the
 * properties are announced again. When only a sender's safe changes, its signal is relayed as
 * enabledChanged.
 */
#include "ui/scopes/SafeSocketPropertiesScope.h"

#include "core/io/IAudioReceiver.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"

#include <algorithm>

namespace UserInterface {

using KestruneCore::IReceiverSocket;
using KestruneCore::ISenderSocket;

SafeSocketPropertiesScope::SafeSocketPropertiesScope(KestruneCore::IAudioReceiver* receiver, QObject* parent)
    : ISocketProperitesScope(parent)
{
    // A recall re-routes on its worker thread; the routing signal reaches us queued.
    qRegisterMetaType<ISenderSocket*>("KestruneCore::ISenderSocket*");
    // The locked pointers share ownership, so the sockets stay alive as long as this scope. With
    // no receiver all legs stay null, and the scope reads as neither editable nor enabled.
    if (receiver) {
        m_leftSocket = receiver->leftSocket().lock();
        m_rightSocket = receiver->rightSocket().lock();
        m_centerSocket = receiver->centerSocket().lock();
    }
    for (IReceiverSocket* socket : legs()) {
        if (socket)
            connect(socket, &IReceiverSocket::socketRoutingChanged, this,
                    &SafeSocketPropertiesScope::socketRoutingChanged);
    }
    followRoutedSenders();
}

std::array<IReceiverSocket*, SafeSocketPropertiesScope::LegCount> SafeSocketPropertiesScope::legs() const
{
    return {m_leftSocket.get(), m_rightSocket.get(), m_centerSocket.get()};
}

void SafeSocketPropertiesScope::followRoutedSenders()
{
    // Old connections go first; otherwise a sender no longer routed here would still trigger
    // enabledChanged. Disconnecting an empty connection is harmless, so the first call needs no
    // special case.
    for (QMetaObject::Connection& connection : m_safeConnections)
        disconnect(connection);
    const auto current = legs();
    // Held as shared pointers so that no sender can die, and its address be reused, while the legs
    // are being compared.
    std::array<std::shared_ptr<ISenderSocket>, LegCount> senders;
    for (std::size_t leg = 0; leg < LegCount; ++leg) {
        if (current[leg])
            senders[leg] = current[leg]->routedSocket().lock();
        if (!senders[leg])
            continue;
        // A sender feeding two legs announces its safe once.
        const auto earlier = senders.begin() + static_cast<std::ptrdiff_t>(leg);
        if (std::find(senders.begin(), earlier, senders[leg]) == earlier)
            m_safeConnections[leg] = connect(senders[leg].get(), &ISenderSocket::safeEnabledChanged, this,
                                             &ISocketProperitesScope::enabledChanged);
    }
}

void SafeSocketPropertiesScope::socketRoutingChanged(ISenderSocket* oldSocket, ISenderSocket* newSocket)
{
    // The pointers may be stale by the time a queued signal arrives; the legs are asked
    // for their senders instead.
    Q_UNUSED(oldSocket)
    Q_UNUSED(newSocket)
    followRoutedSenders();
    // editable() and enabled() depend on which senders are routed, so a new route can alter them
    // without any sender announcing a change.
    emit editableChanged();
    emit scopeTextChanged();
    emit enabledChanged();
}

bool SafeSocketPropertiesScope::editable() const
{
    for (IReceiverSocket* socket : {m_leftSocket.get(), m_rightSocket.get()}) {
        if (socket && socket->routedSocket().lock())
            return true;
    }
    return false;
}

QString SafeSocketPropertiesScope::scopeText() const
{
    return QStringLiteral("Socket Properties");
}

bool SafeSocketPropertiesScope::enabled() const
{
    // One protected sender is enough: with left safe and right not, the channel reads as safe.
    // Writing false through setEnabled() then clears both.
    for (IReceiverSocket* socket : legs()) {
        if (!socket)
            continue;
        const auto sender = socket->routedSocket().lock();
        if (sender && sender->safeEnabled())
            return true;
    }
    return false;
}

void SafeSocketPropertiesScope::setEnabled(bool enabled)
{
    for (IReceiverSocket* socket : legs()) {
        if (!socket)
            continue;
        if (const auto sender = socket->routedSocket().lock())
            sender->enableSafe(enabled);
    }
}

} // namespace UserInterface
