/*
 * Connects and disconnects sockets by setting a receiver's audio source. rippleRoute() and
 * rippleUnroute() walk the rows of a model, let RoutingHelper tell receiver from sender, and hand
 * the pair to the methods that also adjust the safe flags. route() and clearRouting() set the
 * source alone, and the auto methods end in them after a partner lookup on a port. Where the
 * current sender must lose its safe flag, that happens before the source changes, since it is
 * reached through the receiver.
 */
#include "ui/routing/RoutingManager.h"

#include "ui/io/Port.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocket.h"
#include "ui/routing/Route.h"
#include "ui/routing/RoutingHelper.h"
#include "ui/routing/RoutingModel.h"

#include <QDebug>

namespace Kestrune::UI {

namespace {

// Switches off the safe of whatever feeds the receiver; the proxy does nothing while nothing
// does.
void releaseCurrentSender(UserInterface::ReceiverSocket* receiver)
{
    receiver->senderSocket()->enableSafe(false);
}

} // namespace

RoutingManager::RoutingManager(const QList<UserInterface::ReceiverSocket*>& protectedReceivers, QObject* parent)
    : QObject(parent)
    , m_protectedReceivers(protectedReceivers)
{
}

QList<UserInterface::ReceiverSocket*> RoutingManager::protectedReceivers() const
{
    return m_protectedReceivers;
}

bool RoutingManager::autoRoutingEnabled() const
{
    return m_autoRoutingEnabled;
}

void RoutingManager::setAutoRoutingEnabled(bool enabled)
{
    if (m_autoRoutingEnabled == enabled)
        return;
    m_autoRoutingEnabled = enabled;
    emit autoRoutingEnabledChanged();
}

void RoutingManager::rippleRoute(RoutingModel* model)
{
    if (!model)
        return;
    // The count is read again after every route.
    for (int i = 0; i < model->rowCount(); ++i) {
        Route* route = model->itemAt(i);
        UserInterface::ReceiverSocket* receiver = RoutingHelper::receiverSocketForRoute(route);
        UserInterface::SenderSocket* sender = RoutingHelper::senderSocketForRoute(route);
        // A null row gives null for both sockets, so this check also guards the
        // route->selectionMode() call below.
        if (!receiver || !sender)
            continue;
        // The channel side of the route hands its safe flag to the device side.
        if (route->selectionMode() == RouteSelectionModeClass::SelectReceiver)
            routeReceiver(sender, receiver);
        else
            routeSender(sender, receiver);
    }
}

void RoutingManager::rippleUnroute(RoutingModel* model, bool unrouteAll)
{
    if (!model)
        return;
    for (int i = 0; i < model->rowCount(); ++i) {
        Route* route = model->itemAt(i);
        UserInterface::ReceiverSocket* receiver = RoutingHelper::receiverSocketForRoute(route);
        UserInterface::SenderSocket* sender = RoutingHelper::senderSocketForRoute(route);
        if (!route)
            continue;
        const auto mode = route->selectionMode();
        if (receiver && mode == RouteSelectionModeClass::SelectReceiver) {
            // Here the channel side is the sender, so just the picked receiver is cleared and
            // unrouteAll makes no difference.
            unRouteReceiver(receiver);
            continue;
        }
        if (!sender || mode != RouteSelectionModeClass::SelectSender)
            continue;
        if (unrouteAll) {
            // The loop runs over its own list, as unrouting changes what the sender feeds. The
            // route's own receiver isn't needed in this branch; it is cleared only if it is among
            // those fed and not protected.
            const QList<UserInterface::ReceiverSocket*> fed = sender->socketRoutes();
            for (UserInterface::ReceiverSocket* other : fed) {
                if (other && !m_protectedReceivers.contains(other))
                    unRouteSender(sender, other);
            }
        } else if (receiver) {
            // A single unroute doesn't consult the protected list.
            unRouteSender(sender, receiver);
        }
    }
}

QList<QObject*> RoutingManager::channelSocketsForRouteSelectionType(
    UserInterface::Channel* channel, RouteSelectionTypeClass::RouteSelectionType type,
    UserInterface::DeviceTypeClass::DeviceType device_type) const
{
    QList<QObject*> result;
    // Copied pointer by pointer because a QList of sockets doesn't convert to the QList of QObject
    // pointers returned here.
    for (UserInterface::AbstractSocket* socket :
         RoutingHelper::channelSocketsForRouteSelectionType(channel, type, device_type))
        result.append(socket);
    return result;
}

void RoutingManager::routeReceiver(UserInterface::SenderSocket* sender, UserInterface::ReceiverSocket* receiver)
{
    if (!sender || !receiver)
        return;
    receiver->enableSafe(sender->safeEnabled());
    receiver->setAudioSource(sender);
}

void RoutingManager::routeSender(UserInterface::SenderSocket* sender, UserInterface::ReceiverSocket* receiver)
{
    if (!sender || !receiver)
        return;
    // Must come first. After setAudioSource() the old sender could no longer be reached through
    // the receiver, and if the given sender already feeds this receiver, releasing it after the
    // next line would wipe the flag just set.
    releaseCurrentSender(receiver);
    sender->enableSafe(receiver->safeEnabled());
    receiver->setAudioSource(sender);
}

void RoutingManager::unRouteReceiver(UserInterface::ReceiverSocket* receiver)
{
    if (!receiver)
        return;
    receiver->enableSafe(false);
    receiver->setAudioSource(nullptr);
}

void RoutingManager::unRouteSender(UserInterface::SenderSocket* sender, UserInterface::ReceiverSocket* receiver)
{
    if (!receiver)
        return;
    releaseCurrentSender(receiver);
    // When the given sender isn't the one feeding the receiver, it loses its flag only if the
    // receiver is safe. The receiver's own flag stays as it was.
    if (sender && receiver->safeEnabled())
        sender->enableSafe(false);
    receiver->setAudioSource(nullptr);
}

void RoutingManager::route(UserInterface::SenderSocket* sender, UserInterface::ReceiverSocket* receiver)
{
    // A null sender is passed on and disconnects the receiver. The safe flags aren't touched,
    // unlike in routeReceiver() and routeSender().
    if (receiver)
        receiver->setAudioSource(sender);
}

void RoutingManager::clearRouting(UserInterface::ReceiverSocket* receiver)
{
    if (receiver)
        receiver->setAudioSource(nullptr);
}

void RoutingManager::autoRouteReceiverSelection(UserInterface::ReceiverSocket* receiver, UserInterface::Port* port,
                                                UserInterface::ReceiverSocket* autoReceiver)
{
    // Crosses over on the port: the given receiver leads to the port's matching sender, which then
    // feeds autoReceiver.
    UserInterface::SenderSocket* partner = port ? port->findSenderForReceiverSocket(receiver) : nullptr;
    if (!partner) {
        qWarning().noquote() << Q_FUNC_INFO << "Could not find corresponding sender for receiver socket for auto routing";
        return;
    }
    route(partner, autoReceiver);
}

void RoutingManager::autoRouteSenderSelection(UserInterface::SenderSocket* sender, UserInterface::Port* port,
                                              UserInterface::SenderSocket* autoSender)
{
    UserInterface::ReceiverSocket* partner = port ? port->findReceiverForSenderSocket(sender) : nullptr;
    if (!partner) {
        qWarning().noquote() << Q_FUNC_INFO << "Could not find corresponding receiver for sender socket for auto routing";
        return;
    }
    // The opposite crossing: the port's receiver found for the given sender is fed by autoSender.
    route(autoSender, partner);
}

void RoutingManager::autoUnRouteReceiverSelection(UserInterface::ReceiverSocket* receiver, UserInterface::Port* port,
                                                  UserInterface::ReceiverSocket* autoReceiver)
{
    // The receiver to clear is passed in, so it is cleared even when the lookup fails; the lookup
    // decides just the warning.
    clearRouting(autoReceiver);
    if (!port || !port->findSenderForReceiverSocket(receiver))
        qWarning().noquote() << Q_FUNC_INFO << "Could not find corresponding sender for receiver socket for auto routing";
}

void RoutingManager::autoUnRouteSenderSelection(UserInterface::SenderSocket* sender, UserInterface::Port* port,
                                                UserInterface::SenderSocket*)
{
    // Here the receiver to clear is the port's own, so a failed lookup leaves the routing as it
    // is.
    UserInterface::ReceiverSocket* partner = port ? port->findReceiverForSenderSocket(sender) : nullptr;
    if (!partner) {
        qWarning().noquote() << Q_FUNC_INFO
                             << "Could not find corresponding receiver for sender socket for auto unrouting";
        return;
    }
    clearRouting(partner);
}

} // namespace Kestrune::UI
