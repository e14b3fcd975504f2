/*
 * Turns socket picks into a list of routes. senderSelected and receiverSelected record the
 * direction and pass on to handlePick, which updates the socket selection, widens it to a run in
 * device order, gathers the channels or matrix sockets that take those sockets, and pairs the two
 * lists in the routing model. The steps must keep that order, because each reads the list left by
 * the one before. A final routingModelChanged refreshes the overwrite model. Only a pick fills the
 * lists, so a changed setting waits for the next one.
 */
#include "ui/routing/RippleRouteData.h"

#include "ui/io/Card.h"
#include "ui/io/CardModel.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocket.h"
#include "ui/io/SocketModelBase.h"
#include "ui/io/SocketTypeClass.h"
#include "ui/routing/Route.h"
#include "ui/routing/RoutingHelper.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/AudioSource.h"
#include "ui/strip/Insert.h"
#include "ui/strip/KeyedDynamics.h"
#include "ui/strip/MatrixInput.h"
#include "ui/strip/Output.h"

#include <QDebug>

namespace Kestrune::UI {

namespace {

using Type = RouteSelectionTypeClass;
using UserInterface::AbstractSocket;
using UserInterface::Channel;

// Gives an empty name for null, since a matrix row without an input leaves a null entry in
// m_matrixSockets.
QString nameOf(AbstractSocket* socket)
{
    return socket ? socket->name() : QString();
}

QString fullNameOf(AbstractSocket* socket)
{
    return socket ? socket->fullName() : QString();
}

// Only the left socket is asked for, so a group without a right socket still qualifies, while a
// null group does not.
template <typename Group>
bool hasLeftSocket(Group* group)
{
    return group && group->leftSocket();
}

// A send needs a socket on the insert's audio source and a return needs one on its audio receiver,
// so an insert can qualify for one direction and not for the other.
bool insertQualifies(UserInterface::Insert* insert, bool send)
{
    if (!insert)
        return false;
    return send ? hasLeftSocket(insert->audioSource()) : hasLeftSocket(insert->audioReceiver());
}

} // namespace

RippleRouteData::RippleRouteData(QObject* parent)
    : QObject(parent)
    , m_routingModel(new RoutingModel(this))
    , m_overwriteModel(new OverwritingRouteModel(this))
{
    // Connected here, before a view can connect its own handlers. Direct connections run in the
    // order they were made, so a view that reacts to routingModelChanged already finds the
    // overwrite model up to date.
    connect(this, &RippleRouteData::routingModelChanged, this, &RippleRouteData::rebuildOverwriteModel);
    // Outside matrix routing the item names come from channels, so a channel change must announce
    // the names too. rebuildMatrixSocketList emits the name signals itself.
    connect(this, &RippleRouteData::firstChannelChanged, this, &RippleRouteData::firstItemNameChanged);
    connect(this, &RippleRouteData::lastChannelChanged, this, &RippleRouteData::lastItemNameChanged);
}

bool RippleRouteData::rippleRoutingEnabled() const
{
    return m_rippleRoutingEnabled;
}

void RippleRouteData::setRippleRoutingEnabled(bool enabled)
{
    // An unchanged value emits nothing, which spares bindings a needless update. The setters below
    // follow the same pattern.
    if (m_rippleRoutingEnabled == enabled)
        return;
    m_rippleRoutingEnabled = enabled;
    emit rippleRoutingEnabledChanged();
}

bool RippleRouteData::autoRoutingEnabled() const
{
    return m_autoRoutingEnabled;
}

void RippleRouteData::setAutoRoutingEnabled(bool enabled)
{
    if (m_autoRoutingEnabled == enabled)
        return;
    m_autoRoutingEnabled = enabled;
    emit autoRoutingEnabledChanged();
}

bool RippleRouteData::rippleUnrouteEnabled() const
{
    return m_rippleUnrouteEnabled;
}

void RippleRouteData::setRippleUnrouteEnabled(bool enabled)
{
    if (m_rippleUnrouteEnabled == enabled)
        return;
    m_rippleUnrouteEnabled = enabled;
    emit rippleUnrouteEnabledChanged();
}

bool RippleRouteData::selectionReady() const
{
    return m_selectionReady;
}

RippleRouteData::RouteSelectionType RippleRouteData::routeSelectionType() const
{
    return m_routeSelectionType;
}

void RippleRouteData::setRouteSelectionType(RouteSelectionType type)
{
    if (m_routeSelectionType == type)
        return;
    m_routeSelectionType = type;
    emit routeSelectionTypeChanged();
}

UserInterface::ConsoleBanks* RippleRouteData::bankModel() const
{
    return m_bankModel;
}

void RippleRouteData::setBankModel(UserInterface::ConsoleBanks* banks)
{
    if (m_bankModel == banks)
        return;
    m_bankModel = banks;
    emit bankModelChanged();
}

UserInterface::ChannelBank* RippleRouteData::masterBank() const
{
    return m_masterBank;
}

void RippleRouteData::setMasterBank(UserInterface::ChannelBank* bank)
{
    if (m_masterBank == bank)
        return;
    m_masterBank = bank;
    emit masterBankChanged();
}

UserInterface::ChannelModel* RippleRouteData::pinnedChannels() const
{
    return m_pinnedChannels;
}

void RippleRouteData::setPinnedChannels(UserInterface::ChannelModel* channels)
{
    if (m_pinnedChannels == channels)
        return;
    m_pinnedChannels = channels;
    emit pinnedChannelsChanged();
}

UserInterface::MatrixInputModel* RippleRouteData::matrixInputModel() const
{
    return m_matrixInputModel;
}

void RippleRouteData::setMatrixInputModel(UserInterface::MatrixInputModel* model)
{
    if (m_matrixInputModel == model)
        return;
    m_matrixInputModel = model;
    emit matrixInputModelChanged();
}

Channel* RippleRouteData::selectedChannel() const
{
    return m_selectedChannel;
}

void RippleRouteData::setSelectedChannel(Channel* channel)
{
    if (m_selectedChannel == channel)
        return;
    m_selectedChannel = channel;
    emit selectedChannelChanged();
}

AbstractSocket* RippleRouteData::selectedMatrixInputSocket() const
{
    return m_selectedMatrixInputSocket;
}

void RippleRouteData::setSelectedMatrixInputSocket(AbstractSocket* socket)
{
    if (m_selectedMatrixInputSocket == socket)
        return;
    m_selectedMatrixInputSocket = socket;
    emit selectedMatrixInputSocketChanged();
}

// Matrix routes take the name from the list built by the last pick. Other types ask the selected
// channel directly, even if it does not qualify for the route type and so is absent from
// m_channels.
QString RippleRouteData::firstItemName() const
{
    if (m_routeSelectionType == Type::MatrixInputRoute)
        return m_matrixSockets.isEmpty() ? QString() : nameOf(m_matrixSockets.first());
    return m_selectedChannel ? m_selectedChannel->name() : QString();
}

QString RippleRouteData::lastItemName() const
{
    if (m_routeSelectionType == Type::MatrixInputRoute)
        return m_matrixSockets.isEmpty() ? QString() : nameOf(m_matrixSockets.last());
    return m_channels.isEmpty() || !m_channels.last() ? QString() : m_channels.last()->name();
}

QString RippleRouteData::firstSocketName() const
{
    return m_sockets.isEmpty() ? QString() : fullNameOf(m_sockets.first());
}

// With one socket selected this equals firstSocketName, although lastSocket returns null in that
// case.
QString RippleRouteData::lastSocketName() const
{
    return m_sockets.isEmpty() ? QString() : fullNameOf(m_sockets.last());
}

AbstractSocket* RippleRouteData::firstSocket() const
{
    // value gives null for an empty list, where first would not be allowed.
    return m_sockets.value(0, nullptr);
}

AbstractSocket* RippleRouteData::lastSocket() const
{
    return m_sockets.size() >= 2 ? m_sockets.last() : nullptr;
}

Channel* RippleRouteData::firstChannel() const
{
    return m_selectedChannel;
}

Channel* RippleRouteData::lastChannel() const
{
    return m_channels.isEmpty() ? nullptr : m_channels.last();
}

RoutingModel* RippleRouteData::routingModel() const
{
    return m_routingModel;
}

OverwritingRouteModel* RippleRouteData::overwriteModel() const
{
    return m_overwriteModel;
}

// Also true for sockets between the two picks, as m_sockets holds the whole run and not just its
// ends.
bool RippleRouteData::contains(AbstractSocket* socket) const
{
    return m_sockets.contains(socket);
}

void RippleRouteData::senderSelected(AbstractSocket* socket, UserInterface::Port* port,
                                     UserInterface::IIODevice* device)
{
    // Must be set before handlePick, because deviceOrder reads it to choose between the cards'
    // sender and receiver models.
    m_selectionMode = RouteSelectionModeClass::SelectSender;
    handlePick(socket, port, device);
}

void RippleRouteData::receiverSelected(AbstractSocket* socket, UserInterface::Port* port,
                                       UserInterface::IIODevice* device)
{
    m_selectionMode = RouteSelectionModeClass::SelectReceiver;
    handlePick(socket, port, device);
}

// Both lists are emptied before their signals go out, so a handler that reads a property back sees
// the cleared state. The signals are sent even if nothing was selected. The device and port are
// kept, so the next pick on the same device needs no second reset.
void RippleRouteData::clearData()
{
    m_sockets.clear();
    emit firstSocketNameChanged();
    emit lastSocketNameChanged();
    emit firstSocketChanged();
    emit lastSocketChanged();
    emit rippleRouteListChanged();
    m_channels.clear();
    emit firstChannelChanged();
    emit lastChannelChanged();
    m_selectionReady = false;
    emit selectionReadyChanged();
}

void RippleRouteData::handlePick(AbstractSocket* socket, UserInterface::Port* port, UserInterface::IIODevice* device)
{
    // A pick of nothing would select the device's every socket.
    if (!socket)
        return;
    // Sockets of another device have no place in this device's order, so a pick there starts a new
    // selection. The QPointer turns null when its device is deleted, so the next pick on a live
    // device counts as a change as well.
    if (device != m_device) {
        clearData();
        m_device = device;
        m_port = port;
    }
    // Picking the first socket again deselects.
    if (!m_sockets.isEmpty() && m_sockets.first() == socket) {
        // The pick ends here: no routes are rebuilt, and selectionReady stays false until another
        // pick.
        clearData();
        return;
    }
    // Stays 0 in ripple mode, where the second pick and not the channel decides how far the run
    // goes.
    int extraLegs = 0;
    if (!m_rippleRoutingEnabled) {
        // Without ripple routing every pick starts from one socket, and the channel's remaining
        // legs are counted here. A channel that needs two sockets gives extraLegs 1. A need of
        // zero gives -1, for which the loop in rebuildSocketList does not run.
        clearData();
        extraLegs =
            RoutingHelper::numberOfSocketsRequiredByChannel(m_routeSelectionType, deviceType(), m_selectedChannel) - 1;
    }
    insertSocket(socket);
    rebuildSocketList(extraLegs);
    if (m_routeSelectionType == Type::MatrixInputRoute)
        rebuildMatrixSocketList();
    else
        rebuildChannelList();
    rebuildRoutingList();
}

// Appends the pick so that the last entry is the new end for rebuildSocketList, whatever run is
// already stored. With places 2 to 5 of the device order selected, a pick at 8 leaves 2, 3, 4, 5,
// 8, which the rebuild turns into 2 to 8.
void RippleRouteData::insertSocket(AbstractSocket* socket)
{
    if (m_sockets.contains(socket)) {
        // The selection now runs from the first socket to this one.
        AbstractSocket* first = m_sockets.first();
        // This empties the list, so the first socket had to be read before it, and the calls below
        // find no match and do not recurse further. With places 2 to 5 selected, a pick at 4
        // leaves 2 and 4, and the rebuild shortens the run to 2 to 4.
        clearData();
        insertSocket(first);
        if (socket != first)
            insertSocket(socket);
        return;
    }
    m_sockets.append(socket);
    if (m_sockets.size() == 1) {
        emit firstSocketNameChanged();
        emit firstSocketChanged();
    }
    emit lastSocketNameChanged();
    emit lastSocketChanged();
}

// Lists the device's sockets of the picked direction, card by card and in each model's order.
// Places in this list decide what lies between two picks, so a run can cross from one card to the
// next. Without a device or cards the list is empty.
QList<AbstractSocket*> RippleRouteData::deviceOrder() const
{
    QList<AbstractSocket*> order;
    UserInterface::CardModel* cards = m_device ? m_device->cards() : nullptr;
    if (!cards)
        return order;
    for (int row = 0; row < cards->count(); ++row) {
        UserInterface::Card* card = cards->itemAt(row);
        if (!card)
            continue;
        // Both branches are cast to the shared base because a conditional expression cannot join
        // two different derived pointer types.
        SocketModelBase* sockets = m_selectionMode == RouteSelectionModeClass::SelectSender
                                       ? static_cast<SocketModelBase*>(card->senderSocketModel())
                                       : static_cast<SocketModelBase*>(card->receiverSocketModel());
        if (!sockets)
            continue;
        for (int index = 0; index < sockets->rowCount(); ++index)
            order.append(sockets->itemAt(index));
    }
    return order;
}

// Takes the first and last entries as the ends of the run and refills the list with the sockets
// from one to the other, both included. A single entry is both ends and gives a run of one, to
// which extraLegs may add more.
void RippleRouteData::rebuildSocketList(int extraLegs)
{
    if (m_sockets.isEmpty())
        return;
    const QList<AbstractSocket*> collected = deviceOrder();
    AbstractSocket* start = m_sockets.first();
    AbstractSocket* end = m_sockets.last();
    const int firstAt = collected.indexOf(start);
    const int lastAt = collected.indexOf(end);
    // The walk below only goes forwards, so the earlier end must be the start: a first pick at
    // place 5 and a second at 2 are swapped, and the run is 2 to 5. If just one of the two is in
    // the device's list, that one becomes the start.
    if (firstAt < 0 && lastAt < 0)
        qDebug().noquote() << Q_FUNC_INFO << "Could not locate starting socket";
    else if (firstAt < 0 || (lastAt >= 0 && lastAt < firstAt))
        std::swap(start, end);

    m_sockets.clear();
    int position = collected.lastIndexOf(start);
    if (position < 0)
        position = 0;
    int endAt = -1;
    for (int i = position; i < collected.size(); ++i) {
        m_sockets.append(collected.at(i));
        if (collected.at(i) == end) {
            endAt = i;
            break;
        }
    }
    // With no end found there is no place to count further legs from, so the list stays as walked,
    // up to the device's last socket.
    if (endAt < 0) {
        emit firstSocketChanged();
        emit lastSocketChanged();
        emit rippleRouteListChanged();
        return;
    }
    // An oscillator feeds every leg; otherwise the legs take the sockets after the end.
    const bool oscillator = end->type() == UserInterface::SocketTypeClass::SignalGenerator;
    // With the end at place 4 and extraLegs 1, the socket at 5 joins the run; an oscillator is
    // listed twice instead. Past the device's last socket nothing is added, so a channel can get
    // fewer sockets than it has legs.
    for (int i = 0; i < extraLegs; ++i) {
        if (oscillator)
            m_sockets.append(end);
        else if (endAt + 1 + i < collected.size())
            m_sockets.append(collected.at(endAt + 1 + i));
    }
    emit rippleRouteListChanged();
    emit firstSocketChanged();
    emit lastSocketChanged();
}

// Tells whether a channel has the part that the route type needs. The walk in rebuildChannelList
// passes over channels that fail, for example one without a recording insert, and goes on to the
// next.
bool RippleRouteData::qualifies(Channel* channel) const
{
    if (!channel)
        return false;
    switch (m_routeSelectionType) {
    case Type::InputRoute:
        return channel->type() == KestruneTypes::StripTypeInput;
    case Type::OutputRoute:
        return channel->output() && hasLeftSocket(channel->output()->audioSource());
    case Type::PreInsertSendRoute:
    case Type::PreInsertReturnRoute:
        return insertQualifies(channel->preProcessingInsert(), m_routeSelectionType == Type::PreInsertSendRoute);
    case Type::RecordingInsertSendRoute:
    case Type::RecordingInsertReturnRoute:
        return insertQualifies(channel->recordingInsert(), m_routeSelectionType == Type::RecordingInsertSendRoute);
    case Type::PostInsertSendRoute:
    case Type::PostInsertReturnRoute:
        return insertQualifies(channel->postProcessingInsert(), m_routeSelectionType == Type::PostInsertSendRoute);
    case Type::SideChainRoute:
        return channel->keyedDynamics() && channel->keyedDynamics()->sideChain();
    case Type::MatrixInputRoute:
        qDebug().noquote() << Q_FUNC_INFO << "Matrix routing not handled yet";
        return false;
    // Types not listed, NoRoute among them, match no channel, so a pick made before a type is
    // chosen gives no channel routes.
    default:
        return false;
    }
}

// Collects channels from the selected one onwards until their legs cover the selected sockets.
// Four sockets and channels of two legs give two channels. With three sockets the second channel
// is still added, as only two are covered before it, and addChannelRoutes then gives it a single
// route.
void RippleRouteData::rebuildChannelList()
{
    m_channels.clear();
    const auto device = deviceType();
    int covered = 0;
    // False once the channels cover the selected sockets.
    const auto visit = [&](Channel* channel) {
        if (covered >= m_sockets.size())
            return false;
        if (qualifies(channel)) {
            m_channels.append(channel);
            covered += RoutingHelper::numberOfSocketsRequiredByChannel(m_routeSelectionType, device, channel);
        }
        return true;
    };
    // Passes on visit's answer so that the loop over the banks also stops once the sockets are
    // covered. A null bank counts as walked to its end.
    const auto walkBank = [&](UserInterface::ChannelBank* bank, int from) {
        for (int i = from; bank && i < bank->rowCount(); ++i) {
            if (!visit(bank->channelAt(i)))
                return false;
        }
        return true;
    };

    const int bankIndex = m_bankModel ? m_bankModel->bankIndexOfChannel(m_selectedChannel) : -1;
    if (m_selectedChannel && bankIndex >= 0 && bankIndex < m_bankModel->count()) {
        // The rest of the channel's bank, then the banks after it from their first channel.
        bool more = walkBank(m_bankModel->bankAt(bankIndex), m_selectedChannel->indexInBank());
        for (int b = bankIndex + 1; more && b < m_bankModel->count(); ++b)
            more = walkBank(m_bankModel->bankAt(b), 0);
    }
    // The master bank, and after it the pinned channels, are tried only while no channel was
    // found, so one that is in several places is not collected twice. These walks stay within
    // their own list and do not go on into other banks.
    if (m_channels.isEmpty() && m_selectedChannel && m_masterBank && m_masterBank->contains(m_selectedChannel))
        walkBank(m_masterBank, m_selectedChannel->indexInBank());
    if (m_channels.isEmpty() && m_selectedChannel && m_pinnedChannels &&
        m_pinnedChannels->containsChannel(m_selectedChannel)) {
        for (int i = m_pinnedChannels->indexOf(m_selectedChannel); i < m_pinnedChannels->length(); ++i) {
            if (!visit(m_pinnedChannels->channel(i)))
                break;
        }
    }
    emit lastChannelChanged();
    emit firstChannelChanged();
}

// Takes one row per selected socket, starting at the row of the selected matrix input. With eight
// rows, three sockets and a start at row 6, only rows 6 and 7 remain, so two matrix routes follow.
void RippleRouteData::rebuildMatrixSocketList()
{
    m_matrixSockets.clear();
    if (!m_matrixInputModel)
        return;
    const int rows = m_matrixInputModel->rowCount();
    const auto socketAt = [this](int row) -> AbstractSocket* {
        UserInterface::MatrixInput* input = m_matrixInputModel->itemAt(row);
        return input ? input->matrixInput() : nullptr;
    };
    // Stays at the first row if no row holds the selected socket.
    int start = 0;
    for (int row = 0; row < rows; ++row) {
        if (socketAt(row) == m_selectedMatrixInputSocket)
            start = row;
    }
    for (int row = start; row < rows && m_matrixSockets.size() < m_sockets.size(); ++row)
        m_matrixSockets.append(socketAt(row));
    emit firstItemNameChanged();
    emit lastItemNameChanged();
}

// Replaces the routes with ones made from the lists of this pick. The matrix type is tested first,
// so the unroute setting has no effect on it.
void RippleRouteData::rebuildRoutingList()
{
    m_routingModel->clear();
    if (m_routeSelectionType == Type::MatrixInputRoute) {
        for (int i = 0; i < m_matrixSockets.size() && i < m_sockets.size(); ++i)
            m_routingModel->addRoute(newRoute(m_sockets.at(i), m_matrixSockets.at(i), m_routeSelectionType,
                                              m_selectionMode, nullptr));
    } else if (m_rippleUnrouteEnabled) {
        // Each selected socket gets a route without a channel socket, so the collected channels
        // play no part here.
        for (AbstractSocket* socket : qAsConst(m_sockets))
            m_routingModel->addRoute(newRoute(socket, nullptr, m_routeSelectionType, m_selectionMode, nullptr));
    } else {
        addChannelRoutes();
    }
    // Set only if there is at least one route; clearData is what resets it.
    if (m_routingModel->rowCount() > 0) {
        m_selectionReady = true;
        emit selectionReadyChanged();
    }
    // Must follow the last addRoute, because rebuildOverwriteModel runs within this emit and reads
    // the finished model.
    emit routingModelChanged();
}

// Hands the selected sockets to the channels in turn, one for each leg. With four sockets and two
// channels of two legs, the first channel takes sockets 0 and 1 and the second takes 2 and 3.
void RippleRouteData::addChannelRoutes()
{
    const auto device = deviceType();
    const bool autoRouting =
        m_autoRoutingEnabled && RoutingHelper::autoRoutingAllowedForDevice(m_routeSelectionType, device);
    const auto partnerType = RoutingHelper::autoRouteTypeForRouteType(m_routeSelectionType);
    int used = 0;
    for (Channel* channel : qAsConst(m_channels)) {
        const QList<AbstractSocket*> legs =
            RoutingHelper::channelSocketsForRouteSelectionType(channel, m_routeSelectionType, device);
        const int need = RoutingHelper::numberOfSocketsRequiredByChannel(m_routeSelectionType, device, channel);
        int made = 0;
        // Ends when the channel's legs, its need or the selected sockets run out. With three
        // sockets and channels of two legs, the second channel starts at used 2 and makes one
        // route, since 2 + 1 is not below 3.
        for (int k = 0; need > 0 && k < legs.size() && used + k < m_sockets.size() && k < need; ++k) {
            AbstractSocket* selected = m_sockets.at(used + k);
            m_routingModel->addRoute(
                newRoute(selected, legs.at(k), m_routeSelectionType, m_selectionMode, m_selectedChannel));
            ++made;
            if (!autoRouting)
                continue;
            // The partner leg runs the other way through the socket of the other direction
            // with the same number on the port.
            AbstractSocket* partner = nullptr;
            RouteSelectionMode partnerMode;
            if (m_selectionMode == RouteSelectionModeClass::SelectReceiver) {
                partner = m_port ? m_port->findSenderForReceiverSocket(qobject_cast<UserInterface::ReceiverSocket*>(selected))
                                 : nullptr;
                partnerMode = RouteSelectionModeClass::SelectSender;
            } else {
                partner = m_port ? m_port->findReceiverForSenderSocket(qobject_cast<UserInterface::SenderSocket*>(selected))
                                 : nullptr;
                partnerMode = RouteSelectionModeClass::SelectReceiver;
            }
            AbstractSocket* partnerLeg =
                RoutingHelper::autoRouteSocketForChannelSocket(channel, legs.at(k), m_routeSelectionType, device);
            // Added right after its main route, so rows alternate under auto routing: two legs
            // give main, partner, main, partner.
            m_routingModel->addRoute(newRoute(partner, partnerLeg, partnerType, partnerMode, nullptr));
        }
        // Advances by the routes made and not by the need, so if a channel offers fewer legs than
        // it needs, the next channel starts at the first unused socket.
        used += made;
    }
}

// Picks out the routes whose receiver is already fed by a different sender. A receiver that
// already has this very sender loses nothing and is left out, as is a route lacking either end.
// The entries are the same Route objects as in the routing model. After a sender pick the model is
// left empty.
void RippleRouteData::rebuildOverwriteModel()
{
    m_overwriteModel->clear();
    if (m_selectionMode != RouteSelectionModeClass::SelectReceiver)
        return;
    for (int i = 0; i < m_routingModel->rowCount(); ++i) {
        Route* route = m_routingModel->itemAt(i);
        UserInterface::ReceiverSocket* receiver = RoutingHelper::receiverSocketForRoute(route);
        UserInterface::SenderSocket* sender = RoutingHelper::senderSocketForRoute(route);
        if (receiver && sender && receiver->isRouted() && !receiver->isRoutedTo(sender))
            m_overwriteModel->addRoute(route);
    }
}

// The route is a child of this object and so is deleted with it at the latest. The mode names the
// direction of the selected socket: SelectSender goes with a sender, SelectReceiver with a
// receiver.
Route* RippleRouteData::newRoute(AbstractSocket* selected, AbstractSocket* channelSocket, RouteSelectionType type,
                                 RouteSelectionMode mode, Channel* channel)
{
    auto* route = new Route(this);
    route->setSocketSelection(selected);
    route->setChannelSocket(channelSocket);
    route->setRouteType(type);
    route->setSelectionMode(mode);
    route->setChannel(channel);
    return route;
}

// Gives None before the first pick and again once the device has been deleted.
UserInterface::DeviceTypeClass::DeviceType RippleRouteData::deviceType() const
{
    return m_device ? m_device->deviceType() : UserInterface::DeviceTypeClass::None;
}

} // namespace Kestrune::UI
