#pragma once

#include "ui/routing/RoutingModel.h"

namespace Kestrune::UI {

// The prepared routes that would replace a route already in place, with the sender and the
// receiver each would join, so that the view can ask before overwriting.
class OverwritingRouteModel : public RoutingModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles
    {
        SenderRole = RouteRole + 1,
        ReceiverRole
    };

    explicit OverwritingRouteModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const;
    void addRoute(Route* route) override;
    void clear() override;

signals:
    void countChanged();
};

} // namespace Kestrune::UI
