/*
 * Holds the snapshots being edited together and watches each one's data for unsaved changes. The
 * first such change sets the flag and cuts all the watches; from then on append and remove refuse,
 * and only clear() lifts the freeze.
 */
#include "core/session/MultiEditSnapshotModel.h"

#include "core/session/ISnapshotContext.h"
#include "core/session/ISnapshotData.h"

#include <QMutexLocker>

namespace KestruneCore {

MultiEditSnapshotModel::~MultiEditSnapshotModel()
{
    clear();
}

int MultiEditSnapshotModel::count() const
{
    return m_editedSnapshots.size();
}

bool MultiEditSnapshotModel::hasUnsavedChanges() const
{
    return m_hasUnsavedChanges;
}

bool MultiEditSnapshotModel::contains(int number) const
{
    for (ISnapshotContext* context : m_editedSnapshots) {
        if (context->snapshotNumber() == number)
            return true;
    }
    return false;
}

bool MultiEditSnapshotModel::append(ISnapshotContext* context)
{
    if (!context || m_hasUnsavedChanges || m_editedSnapshots.contains(context))
        return false;
    // The data is needed as the sender of the connection, so a context whose data is gone is
    // refused.
    const std::shared_ptr<ISnapshotData> data = context->data().lock();
    if (!data)
        return false;
    {
        // The lock ends before dataChanged is sent: the mutex is not recursive, and a directly
        // connected slot may call back into this model.
        QMutexLocker lock(&m_mutex);
        const int number = context->snapshotNumber();
        // Connections are keyed by snapshot number, so an earlier one under the same number is cut
        // before it is replaced.
        if (m_connections.contains(number))
            QObject::disconnect(m_connections.take(number));
        m_connections.insert(number, connect(data.get(), &ISnapshotData::hasUnsavedChangesChanged, this,
                                             &MultiEditSnapshotModel::dataChangedHandler));
    }
    m_editedSnapshots.append(context);
    emit dataChanged();
    return true;
}

bool MultiEditSnapshotModel::remove(ISnapshotContext* context)
{
    if (m_hasUnsavedChanges || !m_editedSnapshots.removeOne(context))
        return false;
    {
        QMutexLocker lock(&m_mutex);
        QObject::disconnect(m_connections.take(context->snapshotNumber()));
    }
    emit dataChanged();
    return true;
}

std::vector<ISnapshotContext*> MultiEditSnapshotModel::editedSnapshots() const
{
    return std::vector<ISnapshotContext*>(m_editedSnapshots.begin(), m_editedSnapshots.end());
}

void MultiEditSnapshotModel::clear()
{
    // Works on a frozen set too, unlike remove().
    m_editedSnapshots.clear();
    disconnectAllDataChangeConnections();
    m_hasUnsavedChanges = false;
    emit hasUnsavedChangesChanged();
    emit dataChanged();
}

void MultiEditSnapshotModel::disconnectAllDataChangeConnections()
{
    QMutexLocker lock(&m_mutex);
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
}

void MultiEditSnapshotModel::dataChangedHandler(bool has_unsaved_changes)
{
    // One change is enough to freeze the set, so no further reports are needed. A report of false
    // leaves the flag and the watches alone.
    if (has_unsaved_changes) {
        disconnectAllDataChangeConnections();
        m_hasUnsavedChanges = true;
    }
    emit hasUnsavedChangesChanged();
}

} // namespace KestruneCore
