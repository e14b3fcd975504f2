#pragma once

#include "core/session/IPresetListChangeListener.h"

#include <QAbstractListModel>
#include <QList>

namespace Kestrune::UI {

class PresetGroup;

// The preset groups of the session in the order they appeared, kept in step with the core
// preset list: a group exists exactly while a preset carries its name.
class PresetGroupsModel : public QAbstractListModel, public Kestrune::Core::IPresetListChangeListener
{
    Q_OBJECT

public:
    enum Roles
    {
        ModelDataRole = Qt::UserRole + 1,
        NameRole,
    };

    explicit PresetGroupsModel(QObject* parent = nullptr);
    ~PresetGroupsModel() override;

    Q_INVOKABLE int count() const;
    // Null outside the rows.
    Q_INVOKABLE Kestrune::UI::PresetGroup* itemAt(int index) const;

    void listCleared() override;
    void presetAdded(Kestrune::Core::IPreset* preset) override;
    void presetRemoved(Kestrune::Core::IPreset* preset) override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // The first group of exactly that name; -1 when there is none.
    int rowOf(const QString& name) const;
    // A group's new name reaches the views, and the ordered model re-sorts.
    void groupRenamed(PresetGroup* group);

    QList<PresetGroup*> m_groups;
};

} // namespace Kestrune::UI
