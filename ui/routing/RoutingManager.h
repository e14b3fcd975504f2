#pragma once

#include "ui/io/DeviceTypeClass.h"
#include "ui/routing/RouteSelectionTypeClass.h"

#include <QList>
#include <QObject>

namespace UserInterface {
class Channel;
class Port;
class ReceiverSocket;
class SenderSocket;
} // namespace UserInterface

namespace Kestrune::UI {

class RoutingModel;

// Applies the routes the scene prepared to the interface sockets, and keeps the recall-safe
// flags of the two sockets of each route in step: a socket that is safe against recall
// drags its partner along. Routing state lives in the sockets only.
class RoutingManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool autoRoutingEnabled READ autoRoutingEnabled WRITE setAutoRoutingEnabled NOTIFY
                   autoRoutingEnabledChanged)

public:
    // The protected receivers are never cleared by an unroute-all.
    explicit RoutingManager(const QList<UserInterface::ReceiverSocket*>& protectedReceivers,
                            QObject* parent = nullptr);

    QList<UserInterface::ReceiverSocket*> protectedReceivers() const;
    bool autoRoutingEnabled() const;
    void setAutoRoutingEnabled(bool enabled);

    Q_INVOKABLE void rippleRoute(Kestrune::UI::RoutingModel* model);
    Q_INVOKABLE void rippleUnroute(Kestrune::UI::RoutingModel* model, bool unrouteAll);
    Q_INVOKABLE QList<QObject*> channelSocketsForRouteSelectionType(
        UserInterface::Channel* channel, Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType type,
        UserInterface::DeviceTypeClass::DeviceType device_type) const;

    // One receiver/sender pair at a time, for the program.
    void routeReceiver(UserInterface::SenderSocket* sender, UserInterface::ReceiverSocket* receiver);
    void routeSender(UserInterface::SenderSocket* sender, UserInterface::ReceiverSocket* receiver);
    void unRouteReceiver(UserInterface::ReceiverSocket* receiver);
    void unRouteSender(UserInterface::SenderSocket* sender, UserInterface::ReceiverSocket* receiver);
    void route(UserInterface::SenderSocket* sender, UserInterface::ReceiverSocket* receiver);
    void clearRouting(UserInterface::ReceiverSocket* receiver);
    // The automatic partner of an insert send or return is the port's socket of the other
    // direction with the same number and mode.
    void autoRouteReceiverSelection(UserInterface::ReceiverSocket* receiver, UserInterface::Port* port,
                                    UserInterface::ReceiverSocket* autoReceiver);
    void autoRouteSenderSelection(UserInterface::SenderSocket* sender, UserInterface::Port* port,
                                  UserInterface::SenderSocket* autoSender);
    void autoUnRouteReceiverSelection(UserInterface::ReceiverSocket* receiver, UserInterface::Port* port,
                                      UserInterface::ReceiverSocket* autoReceiver);
    void autoUnRouteSenderSelection(UserInterface::SenderSocket* sender, UserInterface::Port* port,
                                    UserInterface::SenderSocket* autoSender);

signals:
    // Declared for the scene; the manager has no such flag.
    void rippleRoutingEnabledChanged();
    void autoRoutingEnabledChanged();

private:
    const QList<UserInterface::ReceiverSocket*> m_protectedReceivers;
    bool m_autoRoutingEnabled = false;
};

} // namespace Kestrune::UI
