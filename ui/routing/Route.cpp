/*
 * Holds the choices that make up one route and tells listeners when one changes. The five setters
 * share a pattern: an equal value returns early without a signal, and a new one is stored before
 * the signal, so a slot that reads it back sees the new value. They are independent of each other:
 * changing the type leaves both sockets as they are.
 */
#include "ui/routing/Route.h"

#include "ui/io/AbstractSocket.h"
#include "ui/strip/Channel.h"

namespace Kestrune::UI {

Route::Route(QObject* parent) : QObject(parent) {}

UserInterface::Channel* Route::channel() const
{
    return m_channel;
}

UserInterface::AbstractSocket* Route::socketSelection() const
{
    return m_socketSelection;
}

UserInterface::AbstractSocket* Route::channelSocket() const
{
    return m_channelSocket;
}

RouteSelectionTypeClass::RouteSelectionType Route::routeType() const
{
    return m_routeType;
}

RouteSelectionModeClass::RouteSelectionMode Route::selectionMode() const
{
    return m_selectionMode;
}

void Route::setChannel(UserInterface::Channel* channel)
{
    if (m_channel == channel)
        return;
    // A plain pointer that isn't reset when the channel is destroyed, so the channel has to
    // outlive its use here.
    m_channel = channel;
    emit channelChanged();
}

void Route::setSocketSelection(UserInterface::AbstractSocket* socket)
{
    if (m_socketSelection == socket)
        return;
    m_socketSelection = socket;
    emit socketSelectionChanged();
}

void Route::setChannelSocket(UserInterface::AbstractSocket* socket)
{
    if (m_channelSocket == socket)
        return;
    m_channelSocket = socket;
    emit channelSocketChanged();
}

void Route::setRouteType(RouteSelectionTypeClass::RouteSelectionType type)
{
    if (m_routeType == type)
        return;
    m_routeType = type;
    emit routeTypeChanged();
}

void Route::setSelectionMode(RouteSelectionModeClass::RouteSelectionMode mode)
{
    if (m_selectionMode == mode)
        return;
    m_selectionMode = mode;
    emit selectionModeChanged();
}

} // namespace Kestrune::UI
