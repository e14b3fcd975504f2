#pragma once

#include "ui/io/DeviceTypeClass.h"
#include "ui/routing/RouteSelectionTypeClass.h"

#include <QList>
#include <QObject>

class QJSEngine;
class QQmlEngine;

namespace UserInterface {
class AbstractSocket;
class Channel;
class ReceiverSocket;
class SenderSocket;
} // namespace UserInterface

namespace Kestrune::UI {

class Route;

// What every route type means for a channel: which of its sockets take part, how many it
// needs, which block is the automatic partner of an insert send or return and on which
// devices that automatic send-and-return routing is allowed. Stateless; the scene reaches it
// as a singleton. A channel without the block a type asks for has no sockets for it.
class RoutingHelper : public QObject
{
    Q_OBJECT

public:
    using RouteSelectionType = RouteSelectionTypeClass::RouteSelectionType;
    using DeviceType = UserInterface::DeviceTypeClass::DeviceType;

    explicit RoutingHelper(QObject* parent = nullptr);

    // A fresh helper for each engine, owned by that engine.
    static QObject* singletonProvider(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE static UserInterface::ReceiverSocket* receiverSocketForRoute(Kestrune::UI::Route* route);
    Q_INVOKABLE static UserInterface::SenderSocket* senderSocketForRoute(Kestrune::UI::Route* route);
    Q_INVOKABLE static QList<UserInterface::AbstractSocket*> channelSocketsForRouteSelectionType(
        UserInterface::Channel* channel, Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType type,
        UserInterface::DeviceTypeClass::DeviceType device_type);
    Q_INVOKABLE static QList<UserInterface::AbstractSocket*> autoRouteSocketsForRouteSelectionType(
        UserInterface::Channel* channel, Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType type,
        UserInterface::DeviceTypeClass::DeviceType device_type);
    Q_INVOKABLE static UserInterface::AbstractSocket* autoRouteSocketForChannelSocket(
        UserInterface::Channel* channel, UserInterface::AbstractSocket* socket,
        Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType type,
        UserInterface::DeviceTypeClass::DeviceType device_type);
    Q_INVOKABLE static Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType autoRouteTypeForRouteType(
        Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType type);
    Q_INVOKABLE static int numberOfSocketsRequiredByChannel(
        Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType route_type,
        UserInterface::DeviceTypeClass::DeviceType device_type, UserInterface::Channel* channel);
    Q_INVOKABLE static bool autoRoutingAllowedForDevice(
        Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType route_type,
        UserInterface::DeviceTypeClass::DeviceType device_type);
    Q_INVOKABLE static int audioPathsInChannel(UserInterface::Channel* channel);

    // The devices that take a recording send and return, one bit per device type from
    // LocalIO (bit 0) to Dante (bit 19).
    static constexpr quint32 RecordingAutoRouteDevices = 0xFFE21;
    static constexpr int LastRecordingAutoRouteDevice = UserInterface::DeviceTypeClass::Dante;
};

} // namespace Kestrune::UI
