#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

namespace Kestrune::Core {
class IPreset;
}

namespace Kestrune::UI {

class Preset;

// The presets of one group, sorted by name without regard to case. The wrappers are the
// group's children and go with it.
class PresetGroup : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)

public:
    static constexpr int ModelDataRole = Qt::UserRole + 1;

    explicit PresetGroup(const QString& name, QObject* parent = nullptr);
    ~PresetGroup() override;

    QString name() const;
    void setName(const QString& name);
    int count() const;
    // Whether the view shows the group unfolded.
    bool expanded() const;
    void setExpanded(bool expanded);

    // Null outside the rows.
    Q_INVOKABLE Kestrune::UI::Preset* itemAt(int index) const;

    // Adds a wrapper before every preset of a name not less than this one's, so a new
    // preset goes before those of the same name.
    void addPreset(Kestrune::Core::IPreset* preset);
    // Takes the preset's row out; its wrapper forgets the core preset, which is about to
    // be destroyed, and stays a child of the group.
    void removePreset(Kestrune::Core::IPreset* preset);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void nameChanged();
    void countChanged();
    void expandedChanged();

private:
    std::vector<Preset*> m_presets;
    QString m_name;
    bool m_expanded = true;
};

} // namespace Kestrune::UI
