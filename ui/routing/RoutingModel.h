#pragma once

#include <QAbstractListModel>
#include <QList>

namespace Kestrune::UI {

class Route;

// An ordered list of prepared routes, applied in this order. It does not own them: clearing
// the list leaves every route alive under its parent.
class RoutingModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles
    {
        RouteRole = Qt::UserRole + 1
    };

    explicit RoutingModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Null outside the list.
    Q_INVOKABLE Kestrune::UI::Route* itemAt(int index) const;
    virtual void addRoute(Route* route);
    virtual void clear();

protected:
    const QList<Route*>& routes() const;

private:
    QList<Route*> m_routes;
};

} // namespace Kestrune::UI
