#pragma once

#include "ui/strip/Effect.h"

#include <QSortFilterProxyModel>

namespace UserInterface {

// The effect types of one group, after "No Effect", for the second step of the type
// picker. The chosen group is kept as the proxy's filter role.
class FilteredEffectTypeModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FilteredEffectTypeModel(QObject* parent = nullptr);

    Q_INVOKABLE void setEffectGroupFilter(UserInterface::Effect::EffectGroupType group);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

} // namespace UserInterface
