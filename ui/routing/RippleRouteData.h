/*
 * Holds the state and signals through which a QML view prepares routes. The view writes the
 * settings and the selected channel or matrix input, reports picks through senderSelected and
 * receiverSelected, and reads the result from the two models and the first and last properties. A
 * setter only stores its value and signals, so settings must be in place before the pick they are
 * meant for. Banks, channels and sockets are held as plain pointers that are not watched, so they
 * must stay alive while they are set or selected here.
 */
#pragma once

#include "ui/io/AbstractSocket.h"
#include "ui/io/DeviceTypeClass.h"
#include "ui/io/IIODevice.h"
#include "ui/io/Port.h"
#include "ui/layout/ChannelBank.h"
#include "ui/layout/ChannelModel.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/routing/OverwritingRouteModel.h"
#include "ui/routing/RouteSelectionModeClass.h"
#include "ui/routing/RouteSelectionTypeClass.h"
#include "ui/routing/RoutingModel.h"
#include "ui/strip/Channel.h"
#include "ui/strip/MatrixInputModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Kestrune::UI {

class Route;

// Turns the user's socket picks in the routing view into routes. A single pick fills the
// channel's legs from the picked socket and the ones after it; with ripple routing a first
// and a last pick select every socket between them in device order, paired with the legs
// of the selected channel and of the channels after it in the bank layout. Each view makes
// its own; it owns its two models and every route it makes, nothing else.
class RippleRouteData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool rippleRoutingEnabled READ rippleRoutingEnabled WRITE setRippleRoutingEnabled NOTIFY
                   rippleRoutingEnabledChanged)
    Q_PROPERTY(bool autoRoutingEnabled READ autoRoutingEnabled WRITE setAutoRoutingEnabled NOTIFY
                   autoRoutingEnabledChanged)
    Q_PROPERTY(bool rippleUnrouteEnabled READ rippleUnrouteEnabled WRITE setRippleUnrouteEnabled NOTIFY
                   rippleUnrouteEnabledChanged)
    Q_PROPERTY(bool selectionReady READ selectionReady NOTIFY selectionReadyChanged)
    Q_PROPERTY(Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType routeSelectionType READ routeSelectionType
                   WRITE setRouteSelectionType NOTIFY routeSelectionTypeChanged)
    Q_PROPERTY(UserInterface::ConsoleBanks* bankModel READ bankModel WRITE setBankModel NOTIFY bankModelChanged)
    Q_PROPERTY(UserInterface::ChannelBank* masterBank READ masterBank WRITE setMasterBank NOTIFY masterBankChanged)
    Q_PROPERTY(UserInterface::ChannelModel* pinnedChannels READ pinnedChannels WRITE setPinnedChannels NOTIFY
                   pinnedChannelsChanged)
    Q_PROPERTY(UserInterface::MatrixInputModel* matrixInputModel READ matrixInputModel WRITE setMatrixInputModel
                   NOTIFY matrixInputModelChanged)
    Q_PROPERTY(QString firstItemName READ firstItemName NOTIFY firstItemNameChanged)
    Q_PROPERTY(QString lastItemName READ lastItemName NOTIFY lastItemNameChanged)
    Q_PROPERTY(QString firstSocketName READ firstSocketName NOTIFY firstSocketNameChanged)
    Q_PROPERTY(QString lastSocketName READ lastSocketName NOTIFY lastSocketNameChanged)
    Q_PROPERTY(UserInterface::Channel* selectedChannel READ selectedChannel WRITE setSelectedChannel NOTIFY
                   selectedChannelChanged)
    Q_PROPERTY(UserInterface::AbstractSocket* selectedMatrixInputSocket READ selectedMatrixInputSocket WRITE
                   setSelectedMatrixInputSocket NOTIFY selectedMatrixInputSocketChanged)
    Q_PROPERTY(UserInterface::AbstractSocket* firstSocket READ firstSocket NOTIFY firstSocketChanged)
    Q_PROPERTY(UserInterface::AbstractSocket* lastSocket READ lastSocket NOTIFY lastSocketChanged)
    Q_PROPERTY(UserInterface::Channel* firstChannel READ firstChannel NOTIFY firstChannelChanged)
    Q_PROPERTY(UserInterface::Channel* lastChannel READ lastChannel NOTIFY lastChannelChanged)
    Q_PROPERTY(Kestrune::UI::RoutingModel* routingModel READ routingModel NOTIFY routingModelChanged)
    Q_PROPERTY(Kestrune::UI::OverwritingRouteModel* overwriteModel READ overwriteModel CONSTANT)

public:
    using RouteSelectionType = RouteSelectionTypeClass::RouteSelectionType;
    using RouteSelectionMode = RouteSelectionModeClass::RouteSelectionMode;

    explicit RippleRouteData(QObject* parent = nullptr);

    bool rippleRoutingEnabled() const;
    // Turning this off leaves a selected run as it is; the next pick then starts again from one
    // socket.
    void setRippleRoutingEnabled(bool enabled);
    bool autoRoutingEnabled() const;
    // Adds to each channel route a second one in the other direction, provided RoutingHelper
    // allows it for the route type and device.
    void setAutoRoutingEnabled(bool enabled);
    bool rippleUnrouteEnabled() const;
    // Makes picks produce routes that have no channel socket. Matrix routes ignore it.
    void setRippleUnrouteEnabled(bool enabled);
    bool selectionReady() const;
    RouteSelectionType routeSelectionType() const;
    // Decides which sockets of a channel are used, and whether the selected sockets are paired
    // with channels or with matrix inputs.
    void setRouteSelectionType(RouteSelectionType type);
    UserInterface::ConsoleBanks* bankModel() const;
    void setBankModel(UserInterface::ConsoleBanks* banks);
    UserInterface::ChannelBank* masterBank() const;
    // Searched for the selected channel when the banks yield no channel, and before the pinned
    // channels.
    void setMasterBank(UserInterface::ChannelBank* bank);
    UserInterface::ChannelModel* pinnedChannels() const;
    void setPinnedChannels(UserInterface::ChannelModel* channels);
    UserInterface::MatrixInputModel* matrixInputModel() const;
    void setMatrixInputModel(UserInterface::MatrixInputModel* model);
    UserInterface::Channel* selectedChannel() const;
    // The search for channels starts at this one, so with none set a pick collects no channels and
    // makes no channel routes.
    void setSelectedChannel(UserInterface::Channel* channel);
    UserInterface::AbstractSocket* selectedMatrixInputSocket() const;
    void setSelectedMatrixInputSocket(UserInterface::AbstractSocket* socket);

    QString firstItemName() const;
    QString lastItemName() const;
    QString firstSocketName() const;
    QString lastSocketName() const;
    UserInterface::AbstractSocket* firstSocket() const;
    // Null while fewer than two sockets are selected.
    UserInterface::AbstractSocket* lastSocket() const;
    // The selected channel itself, whether or not the last pick could use it, whereas lastChannel
    // comes from the collected list and is null when that is empty.
    UserInterface::Channel* firstChannel() const;
    UserInterface::Channel* lastChannel() const;
    // The same object throughout; routingModelChanged reports new contents, not a new pointer.
    RoutingModel* routingModel() const;
    OverwritingRouteModel* overwriteModel() const;

    Q_INVOKABLE bool contains(UserInterface::AbstractSocket* socket) const;
    // A null socket changes no selection. A pick on another device than the last one drops the old
    // selection first, and picking the first selected socket again clears it.
    Q_INVOKABLE void senderSelected(UserInterface::AbstractSocket* socket, UserInterface::Port* port,
                                    UserInterface::IIODevice* device);
    Q_INVOKABLE void receiverSelected(UserInterface::AbstractSocket* socket, UserInterface::Port* port,
                                      UserInterface::IIODevice* device);
    // Drops the selection; the routing model keeps the last routes.
    Q_INVOKABLE void clearData();

signals:
    void rippleRoutingEnabledChanged();
    void autoRoutingEnabledChanged();
    void rippleUnrouteEnabledChanged();
    void selectionReadyChanged();
    void routeSelectionTypeChanged();
    void bankModelChanged();
    void masterBankChanged();
    void pinnedChannelsChanged();
    void matrixInputModelChanged();
    void selectedChannelChanged();
    void selectedMatrixInputSocketChanged();
    void firstSocketChanged();
    void lastSocketChanged();
    void firstChannelChanged();
    void lastChannelChanged();
    // Sent when the selected sockets were rebuilt or cleared. As contains is a plain call without
    // a signal of its own, a view can use this one to ask again.
    void rippleRouteListChanged();
    void routingModelChanged();
    void firstItemNameChanged();
    void lastItemNameChanged();
    void firstSocketNameChanged();
    void lastSocketNameChanged();

private:
    // The shared path of both kinds of pick; m_selectionMode must already be set when it is
    // called.
    void handlePick(UserInterface::AbstractSocket* socket, UserInterface::Port* port,
                    UserInterface::IIODevice* device);
    void insertSocket(UserInterface::AbstractSocket* socket);
    QList<UserInterface::AbstractSocket*> deviceOrder() const;
    // Expects the two picked ends as the first and last entries of m_sockets, as insertSocket
    // leaves them.
    void rebuildSocketList(int extraLegs);
    bool qualifies(UserInterface::Channel* channel) const;
    // Needs the final m_sockets, since their number decides how many channels are collected.
    void rebuildChannelList();
    void rebuildMatrixSocketList();
    // Comes last in a pick, once the sockets and their channels or matrix inputs are settled.
    void rebuildRoutingList();
    void addChannelRoutes();
    void rebuildOverwriteModel();
    Route* newRoute(UserInterface::AbstractSocket* selected, UserInterface::AbstractSocket* channelSocket,
                    RouteSelectionType type, RouteSelectionMode mode, UserInterface::Channel* channel);
    UserInterface::DeviceTypeClass::DeviceType deviceType() const;

    // Both models are created in the constructor as children of this object and are not replaced
    // afterwards.
    RoutingModel* m_routingModel;
    OverwritingRouteModel* m_overwriteModel;
    bool m_rippleRoutingEnabled = false;
    bool m_autoRoutingEnabled = false;
    // True from the first pick that yields a route until clearData runs.
    bool m_selectionReady = false;
    bool m_rippleUnrouteEnabled = false;
    RouteSelectionType m_routeSelectionType = RouteSelectionTypeClass::NoRoute;
    UserInterface::ConsoleBanks* m_bankModel = nullptr;
    UserInterface::ChannelBank* m_masterBank = nullptr;
    UserInterface::ChannelModel* m_pinnedChannels = nullptr;
    UserInterface::MatrixInputModel* m_matrixInputModel = nullptr;
    // The direction of the latest pick, which also selects the socket model that deviceOrder
    // reads.
    RouteSelectionMode m_selectionMode = RouteSelectionModeClass::SelectReceiver;
    UserInterface::Channel* m_selectedChannel = nullptr;
    UserInterface::AbstractSocket* m_selectedMatrixInputSocket = nullptr;
    // The selected run in device order once a pick is done. An entry's place decides which leg it
    // is paired with, and an oscillator can appear several times.
    QList<UserInterface::AbstractSocket*> m_sockets;
    // The channels whose legs take the selected sockets, in the order they were walked.
    QList<UserInterface::Channel*> m_channels;
    // The other ends for matrix routes, paired with m_sockets by index. A rebuild gives it at most
    // as many entries, and a row without an input leaves a null one.
    QList<UserInterface::AbstractSocket*> m_matrixSockets;
    // The device and port of the last pick; they may go with a rescan of the hardware.
    QPointer<UserInterface::IIODevice> m_device;
    // Auto routing asks it for the partner socket; if it is null, the partner route is made with a
    // null socket.
    QPointer<UserInterface::Port> m_port;
};

} // namespace Kestrune::UI
