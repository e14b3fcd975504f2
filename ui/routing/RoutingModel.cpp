/*
 * Presents a list of prepared routes as flat rows to views, and by index to other code. Changes
 * are wrapped in the begin and end calls that keep attached views in step.
 */
#include "ui/routing/RoutingModel.h"

#include "ui/routing/Route.h"

namespace Kestrune::UI {

RoutingModel::RoutingModel(QObject* parent) : QAbstractListModel(parent) {}

int RoutingModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_routes.size();
}

QVariant RoutingModel::data(const QModelIndex& index, int) const
{
    if (index.row() < 0 || index.column() < 0 || index.row() >= m_routes.size())
        return {};
    return QVariant::fromValue(m_routes.at(index.row()));
}

QHash<int, QByteArray> RoutingModel::roleNames() const
{
    return {{RouteRole, "route"}};
}

Route* RoutingModel::itemAt(int index) const
{
    return index >= 0 && index < m_routes.size() ? m_routes.at(index) : nullptr;
}

void RoutingModel::addRoute(Route* route)
{
    // First and last new row are the same: with three routes present, both are 3.
    beginInsertRows(QModelIndex(), m_routes.size(), m_routes.size());
    m_routes.append(route);
    endInsertRows();
}

void RoutingModel::clear()
{
    beginResetModel();
    // Drops the pointers without deleting the routes.
    m_routes.clear();
    endResetModel();
}

const QList<Route*>& RoutingModel::routes() const
{
    return m_routes;
}

} // namespace Kestrune::UI
