#pragma once

#include "ui/routing/RouteSelectionModeClass.h"
#include "ui/routing/RouteSelectionTypeClass.h"

#include <QObject>

namespace UserInterface {
class AbstractSocket;
class Channel;
} // namespace UserInterface

namespace Kestrune::UI {

// One prepared route: a socket of the channel paired with a socket picked on a device. It
// owns neither; its parent owns it, never a model that lists it.
class Route : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::Channel* channel READ channel NOTIFY channelChanged)
    Q_PROPERTY(UserInterface::AbstractSocket* socketSelection READ socketSelection NOTIFY socketSelectionChanged)
    Q_PROPERTY(UserInterface::AbstractSocket* channelSocket READ channelSocket NOTIFY channelSocketChanged)
    Q_PROPERTY(Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType routeType READ routeType NOTIFY routeTypeChanged)
    Q_PROPERTY(Kestrune::UI::RouteSelectionModeClass::RouteSelectionMode selectionMode READ selectionMode NOTIFY
                   selectionModeChanged)

public:
    explicit Route(QObject* parent = nullptr);

    UserInterface::Channel* channel() const;
    UserInterface::AbstractSocket* socketSelection() const;
    UserInterface::AbstractSocket* channelSocket() const;
    RouteSelectionTypeClass::RouteSelectionType routeType() const;
    RouteSelectionModeClass::RouteSelectionMode selectionMode() const;

    // For the program only; each signals only on a change.
    void setChannel(UserInterface::Channel* channel);
    void setSocketSelection(UserInterface::AbstractSocket* socket);
    void setChannelSocket(UserInterface::AbstractSocket* socket);
    void setRouteType(RouteSelectionTypeClass::RouteSelectionType type);
    void setSelectionMode(RouteSelectionModeClass::RouteSelectionMode mode);

signals:
    void channelChanged();
    void socketSelectionChanged();
    void channelSocketChanged();
    void routeTypeChanged();
    void selectionModeChanged();

private:
    UserInterface::AbstractSocket* m_socketSelection = nullptr;
    UserInterface::AbstractSocket* m_channelSocket = nullptr;
    RouteSelectionTypeClass::RouteSelectionType m_routeType = RouteSelectionTypeClass::NoRoute;
    RouteSelectionModeClass::RouteSelectionMode m_selectionMode = RouteSelectionModeClass::SelectSender;
    UserInterface::Channel* m_channel = nullptr;
};

} // namespace Kestrune::UI
