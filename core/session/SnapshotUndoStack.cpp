/*
 * Keeps a recall history one step deep in each direction, as three borrowed context pointers under
 * one mutex. A fired snapshot turns the current one into the undo step and empties the redo step;
 * undo and redo move along it and hand back the number to recall. Changes are announced only after
 * the lock is released, because a directly connected slot may read the flags, which take the same
 * non-recursive mutex.
 */
#include "core/session/SnapshotUndoStack.h"

#include "core/session/ISnapshotContext.h"

#include <QMutexLocker>
#include <QPointer>
#include <QThread>

namespace KestruneCore {

bool SnapshotUndoStack::canUndoSnapshot() const
{
    QMutexLocker lock(&m_mutex);
    return m_previous != nullptr;
}

bool SnapshotUndoStack::canRedoSnapshot() const
{
    QMutexLocker lock(&m_mutex);
    return m_next != nullptr;
}

void SnapshotUndoStack::onSnapshotFired(ISnapshotContext* context)
{
    {
        QMutexLocker lock(&m_mutex);
        m_previous = m_current;
        m_next = nullptr;
        m_current = context;
    }
    announce(true, true);
}

quint16 SnapshotUndoStack::undo()
{
    return stepTo(m_previous, m_next);
}

quint16 SnapshotUndoStack::redo()
{
    return stepTo(m_next, m_previous);
}

// Both parameters refer to the members themselves, so they are read and written only under the
// lock. With snapshot 5 current and 3 as the undo step, undo returns 3, makes 5 the redo step and
// empties the undo step, so a second undo returns 0.
quint16 SnapshotUndoStack::stepTo(ISnapshotContext*& target, ISnapshotContext*& other)
{
    ISnapshotContext* current = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (!target)
            return 0;
        other = m_current;
        m_current = target;
        target = nullptr;
        current = m_current;
    }
    announce(true, true);
    return static_cast<quint16>(current->snapshotNumber());
}

void SnapshotUndoStack::onDeletingSnapshot(ISnapshotContext* context)
{
    bool undo = false;
    bool redo = false;
    {
        QMutexLocker lock(&m_mutex);
        if (!context)
            return;
        if (m_previous == context) {
            m_previous = nullptr;
            undo = true;
        } else if (m_next == context) {
            m_next = nullptr;
            redo = true;
        } else if (m_current == context) {
            // Both steps are relative to the current snapshot, so they go with it.
            m_previous = m_next = m_current = nullptr;
            undo = redo = true;
        }
    }
    announce(undo, redo);
}

void SnapshotUndoStack::reset()
{
    {
        QMutexLocker lock(&m_mutex);
        m_previous = m_next = m_current = nullptr;
    }
    announce(true, true);
}

void SnapshotUndoStack::announce(bool undo, bool redo)
{
    // The scene binds to these: from the recall worker they are queued to our thread.
    const auto emitAll = [this, undo, redo] {
        if (undo)
            emit canUndoSnapshotChanged();
        if (redo)
            emit canRedoSnapshotChanged();
    };
    if (QThread::currentThread() == thread())
        emitAll();
    else if (undo || redo)
        QMetaObject::invokeMethod(this, emitAll, Qt::QueuedConnection);
}

} // namespace KestruneCore
