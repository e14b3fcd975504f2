#pragma once

#include <QSortFilterProxyModel>

namespace Kestrune::UI {

class PresetGroup;

// The preset groups ordered by name without regard to case, as the presets view lists
// them. The order follows added groups and renamed ones.
class OrderedPresetGroupModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit OrderedPresetGroupModel(QAbstractItemModel* source, QObject* parent = nullptr);

    // The number of groups of the source.
    Q_INVOKABLE int count() const;
    // The group at that row of the order; null when there is none.
    Q_INVOKABLE Kestrune::UI::PresetGroup* itemAt(int index) const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

} // namespace Kestrune::UI
