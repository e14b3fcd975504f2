/*
 * Lists routes with three roles each, for a view that shows what would be overwritten. Only the
 * route is stored, in the base model; its sender and receiver are looked up through RoutingHelper
 * at each read.
 */
#include "ui/routing/OverwritingRouteModel.h"

#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocket.h"
#include "ui/routing/Route.h"
#include "ui/routing/RoutingHelper.h"

namespace Kestrune::UI {

OverwritingRouteModel::OverwritingRouteModel(QObject* parent) : RoutingModel(parent) {}

QVariant OverwritingRouteModel::data(const QModelIndex& index, int role) const
{
    Route* route = index.isValid() ? itemAt(index.row()) : nullptr;
    if (!route)
        return {};
    switch (role) {
    case RouteRole:
        return QVariant::fromValue(route);
    case SenderRole:
        return QVariant::fromValue(RoutingHelper::senderSocketForRoute(route));
    case ReceiverRole:
        return QVariant::fromValue(RoutingHelper::receiverSocketForRoute(route));
    default:
        return {};
    }
}

QHash<int, QByteArray> OverwritingRouteModel::roleNames() const
{
    return {{RouteRole, "route"}, {SenderRole, "sender"}, {ReceiverRole, "receiver"}};
}

int OverwritingRouteModel::count() const
{
    return routes().size();
}

void OverwritingRouteModel::addRoute(Route* route)
{
    // The base class stores the route first, so a handler of countChanged that reads count already
    // sees the new number. clear keeps the same order.
    RoutingModel::addRoute(route);
    emit countChanged();
}

void OverwritingRouteModel::clear()
{
    RoutingModel::clear();
    emit countChanged();
}

} // namespace Kestrune::UI
