/*
 * Answers routing questions about a channel: the selection type picks one of its blocks, for
 * outputs and inserts the device type decides between two legs and the full list, and the result
 * is a list of sockets, a count or a flag. A route's two stored sockets are sorted into receiver
 * and sender by its type. Nothing is kept between calls, so their order doesn't matter. Missing
 * blocks and sockets lead to empty lists or null, and automatic partners are matched by their
 * position in two such lists.
 */
#include "ui/routing/RoutingHelper.h"

#include "ui/io/AudioReceiver.h"
#include "ui/io/AudioSource.h"
#include "ui/routing/Route.h"
#include "ui/strip/Channel.h"
#include "ui/strip/Insert.h"
#include "ui/strip/KeyedDynamics.h"
#include "ui/strip/Output.h"

#include <QDebug>
#include <QQmlEngine>

namespace Kestrune::UI {

namespace {

using Type = RouteSelectionTypeClass;
using Device = UserInterface::DeviceTypeClass;
using UserInterface::AbstractSocket;

// Keeps the order but closes the gaps, so an index counts the sockets present, not the legs:
// {null, right} gives a list with right at index 0.
QList<AbstractSocket*> withoutNulls(const QList<AbstractSocket*>& sockets)
{
    QList<AbstractSocket*> result;
    for (AbstractSocket* socket : sockets) {
        if (socket)
            result.append(socket);
    }
    return result;
}

// An effect takes two legs whatever the block offers; any other device every leg.
QList<AbstractSocket*> blockSockets(UserInterface::AudioSource* block, RoutingHelper::DeviceType device)
{
    if (!block)
        return {};
    if (device == Device::Effect)
        return withoutNulls({block->leftSocket(), block->rightSocket()});
    return withoutNulls(block->sockets());
}

QList<AbstractSocket*> blockSockets(UserInterface::AudioReceiver* block, RoutingHelper::DeviceType device)
{
    if (!block)
        return {};
    if (device == Device::Effect)
        return withoutNulls({block->leftSocket(), block->rightSocket()});
    return withoutNulls(block->sockets());
}

// The insert an insert route type concerns; null for the other types.
UserInterface::Insert* insertFor(UserInterface::Channel* channel, RoutingHelper::RouteSelectionType type)
{
    switch (type) {
    case Type::PreInsertSendRoute:
    case Type::PreInsertReturnRoute:
        return channel->preProcessingInsert();
    case Type::RecordingInsertSendRoute:
    case Type::RecordingInsertReturnRoute:
        return channel->recordingInsert();
    case Type::PostInsertSendRoute:
    case Type::PostInsertReturnRoute:
        return channel->postProcessingInsert();
    default:
        return nullptr;
    }
}

bool isInsertType(RoutingHelper::RouteSelectionType type)
{
    // Relies on the six insert types being numbered 3 to 8 without a gap; a new type placed in
    // between would count as an insert.
    return type >= Type::PreInsertSendRoute && type <= Type::PostInsertReturnRoute;
}

// Send types are odd, return types even among the insert types.
bool isInsertSend(RoutingHelper::RouteSelectionType type)
{
    return isInsertType(type) && type % 2 == 1;
}

// Together with channelSocketSends() this splits the types: six receive, four send, and NoRoute is
// in neither, which is how it ends up without sockets. A new type has to be added to one of the
// two.
bool channelSocketReceives(RoutingHelper::RouteSelectionType type)
{
    switch (type) {
    case Type::InputRoute:
    case Type::PreInsertReturnRoute:
    case Type::RecordingInsertReturnRoute:
    case Type::PostInsertReturnRoute:
    case Type::MatrixInputRoute:
    case Type::SideChainRoute:
        return true;
    default:
        return false;
    }
}

bool channelSocketSends(RoutingHelper::RouteSelectionType type)
{
    switch (type) {
    case Type::OutputRoute:
    case Type::PreInsertSendRoute:
    case Type::RecordingInsertSendRoute:
    case Type::PostInsertSendRoute:
        return true;
    default:
        return false;
    }
}

int legsOfMode(UserInterface::Channel::ChannelMode mode)
{
    switch (mode) {
    case UserInterface::Channel::Mono:
        return 1;
    case UserInterface::Channel::Stereo:
        return 2;
    case UserInterface::Channel::LCR:
    case UserInterface::Channel::LRM:
        return 3;
    }
    return 0;
}

// On an effect a channel's insert takes at most two legs.
int effectInsertLegsOfMode(UserInterface::Channel::ChannelMode mode)
{
    // LCR and LRM are cut from three legs to two here. Mono and unknown values fall to one, while
    // legsOfMode() gives zero for unknown ones.
    switch (mode) {
    case UserInterface::Channel::Stereo:
    case UserInterface::Channel::LCR:
    case UserInterface::Channel::LRM:
        return 2;
    default:
        return 1;
    }
}

} // namespace

RoutingHelper::RoutingHelper(QObject* parent) : QObject(parent) {}

QObject* RoutingHelper::singletonProvider(QQmlEngine* engine, QJSEngine*)
{
    return new RoutingHelper(engine);
}

// The type decides which of the two stored sockets is the receiver: for InputRoute it is the
// channel socket, for OutputRoute the one picked on the device. NoRoute gives null.
UserInterface::ReceiverSocket* RoutingHelper::receiverSocketForRoute(Route* route)
{
    if (!route)
        return nullptr;
    const RouteSelectionType type = route->routeType();
    AbstractSocket* socket = channelSocketReceives(type) ? route->channelSocket()
                             : channelSocketSends(type)  ? route->socketSelection()
                                                         : nullptr;
    // The cast yields null for a null socket and for one of the other direction, so a route filled
    // in the wrong way round gives no receiver instead of a wrong one.
    return qobject_cast<UserInterface::ReceiverSocket*>(socket);
}

UserInterface::SenderSocket* RoutingHelper::senderSocketForRoute(Route* route)
{
    if (!route)
        return nullptr;
    const RouteSelectionType type = route->routeType();
    AbstractSocket* socket = channelSocketReceives(type) ? route->socketSelection()
                             : channelSocketSends(type)  ? route->channelSocket()
                                                         : nullptr;
    return qobject_cast<UserInterface::SenderSocket*>(socket);
}

QList<AbstractSocket*> RoutingHelper::channelSocketsForRouteSelectionType(UserInterface::Channel* channel,
                                                                          RouteSelectionType type,
                                                                          DeviceType device_type)
{
    if (!channel)
        return {};
    switch (type) {
    case Type::InputRoute: {
        UserInterface::AudioReceiver* input = channel->inputSockets();
        if (!input)
            return {};
        // Inputs take the left and right sockets whatever the device, so device_type has no effect
        // here.
        return withoutNulls({input->leftSocket(), input->rightSocket()});
    }
    case Type::OutputRoute: {
        UserInterface::Output* output = channel->output();
        return output ? blockSockets(output->audioSource(), device_type) : QList<AbstractSocket*>();
    }
    case Type::PreInsertSendRoute:
    case Type::RecordingInsertSendRoute:
    case Type::PostInsertSendRoute: {
        UserInterface::Insert* insert = insertFor(channel, type);
        return insert ? blockSockets(insert->audioSource(), device_type) : QList<AbstractSocket*>();
    }
    case Type::PreInsertReturnRoute:
    case Type::RecordingInsertReturnRoute:
    case Type::PostInsertReturnRoute: {
        UserInterface::Insert* insert = insertFor(channel, type);
        return insert ? blockSockets(insert->audioReceiver(), device_type) : QList<AbstractSocket*>();
    }
    case Type::MatrixInputRoute:
        // The scene picks the matrix input sockets itself.
        qDebug().noquote() << Q_FUNC_INFO << "Shouldn't be here for matrix routing";
        return {};
    case Type::SideChainRoute: {
        UserInterface::KeyedDynamics* dynamics = channel->keyedDynamics();
        return dynamics ? withoutNulls({dynamics->sideChain()}) : QList<AbstractSocket*>();
    }
    default:
        return {};
    }
}

QList<AbstractSocket*> RoutingHelper::autoRouteSocketsForRouteSelectionType(UserInterface::Channel* channel,
                                                                            RouteSelectionType type,
                                                                            DeviceType device_type)
{
    // Only the insert types have a partner. The check also keeps insertFor() from being called
    // with a null channel, which it would dereference.
    if (!channel || !isInsertType(type))
        return {};
    UserInterface::Insert* insert = insertFor(channel, type);
    if (!insert)
        return {};
    // The partner of a send is the return of the same insert, and the other way round.
    if (isInsertSend(type))
        return blockSockets(insert->audioReceiver(), device_type);
    return blockSockets(insert->audioSource(), device_type);
}

AbstractSocket* RoutingHelper::autoRouteSocketForChannelSocket(UserInterface::Channel* channel, AbstractSocket* socket,
                                                               RouteSelectionType type, DeviceType device_type)
{
    if (!socket)
        return nullptr;
    // Both lists must be built with the same type and device type for the index to carry over.
    // With PreInsertSendRoute, the send at index 1 gets the socket at index 1 of the same insert's
    // receiver. A null channel gives an empty list and so -1.
    const int position = channelSocketsForRouteSelectionType(channel, type, device_type).indexOf(socket);
    if (position < 0)
        return nullptr;
    // A partner list too short for the position gives null through value() instead of an
    // out-of-range access.
    return autoRouteSocketsForRouteSelectionType(channel, type, device_type).value(position, nullptr);
}

// Swaps send and return within one insert, so applying it twice to an insert type gives that type
// back; the others give NoRoute.
RoutingHelper::RouteSelectionType RoutingHelper::autoRouteTypeForRouteType(RouteSelectionType type)
{
    switch (type) {
    case Type::PreInsertSendRoute:
        return Type::PreInsertReturnRoute;
    case Type::PreInsertReturnRoute:
        return Type::PreInsertSendRoute;
    case Type::RecordingInsertSendRoute:
        return Type::RecordingInsertReturnRoute;
    case Type::RecordingInsertReturnRoute:
        return Type::RecordingInsertSendRoute;
    case Type::PostInsertSendRoute:
        return Type::PostInsertReturnRoute;
    case Type::PostInsertReturnRoute:
        return Type::PostInsertSendRoute;
    default:
        return Type::NoRoute;
    }
}

int RoutingHelper::numberOfSocketsRequiredByChannel(RouteSelectionType route_type, DeviceType device_type,
                                                    UserInterface::Channel* channel)
{
    if (route_type == Type::NoRoute)
        return 0;
    // Types 1 to 8 need as many sockets as the channel has legs. Matrix and side chain routes (9
    // and 10) take one socket, even without a channel.
    const bool readsMode = route_type >= Type::InputRoute && route_type <= Type::PostInsertReturnRoute;
    if (!readsMode)
        return 1;
    // Without a channel there is no mode to read, so nothing to route.
    if (!channel)
        return 0;
    // For example, an LCR channel's insert needs two sockets on an effect and three on another
    // device.
    if (isInsertType(route_type) && device_type == Device::Effect)
        return effectInsertLegsOfMode(channel->stereoMode());
    return legsOfMode(channel->stereoMode());
}

bool RoutingHelper::autoRoutingAllowedForDevice(RouteSelectionType route_type, DeviceType device_type)
{
    switch (route_type) {
    case Type::PreInsertSendRoute:
    case Type::PreInsertReturnRoute:
    case Type::PostInsertSendRoute:
    case Type::PostInsertReturnRoute:
        return device_type == Device::GraphicEq || device_type == Device::Effect;
    case Type::RecordingInsertSendRoute:
    case Type::RecordingInsertReturnRoute:
        // The range check has to come before the shift: a type of 0 would give a shift count of
        // -1, and one past Dante lies outside the mask.
        if (device_type < Device::LocalIO || device_type > LastRecordingAutoRouteDevice)
            return false;
        // Device type 10 reads bit 9, which is set in 0xFFE21, so it is allowed; type 2 reads bit
        // 1, which is clear, so it is refused.
        return (RecordingAutoRouteDevices >> (device_type - 1)) & 1u;
    default:
        return false;
    }
}

// Counts the legs of the mode without the effect limit, so LCR gives 3; a null channel gives 0.
int RoutingHelper::audioPathsInChannel(UserInterface::Channel* channel)
{
    return channel ? legsOfMode(channel->stereoMode()) : 0;
}

} // namespace Kestrune::UI
