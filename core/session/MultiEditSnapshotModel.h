#pragma once

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QMutex>
#include <QObject>

#include <vector>

namespace KestruneCore {

class ISnapshotContext;

// The snapshots under a multi-snapshot edit, in the order they were added. Once any of
// them takes an unsaved change the set is frozen until the edit ends.
class MultiEditSnapshotModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY dataChanged)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY hasUnsavedChangesChanged)

public:
    using QObject::QObject;
    ~MultiEditSnapshotModel() override;

    int count() const;
    bool hasUnsavedChanges() const;
    Q_INVOKABLE bool contains(int number) const;

    // Each returns whether the set changed.
    bool append(ISnapshotContext* context);
    bool remove(ISnapshotContext* context);
    std::vector<ISnapshotContext*> editedSnapshots() const;
    void clear();
    void disconnectAllDataChangeConnections();

public slots:
    void dataChangedHandler(bool has_unsaved_changes);

signals:
    void dataChanged();
    void hasUnsavedChangesChanged();

private:
    QList<ISnapshotContext*> m_editedSnapshots;
    bool m_hasUnsavedChanges = false;
    // Guards the connections only; everything else is used in the model's thread.
    mutable QMutex m_mutex;
    QMap<int, QMetaObject::Connection> m_connections;
};

} // namespace KestruneCore
