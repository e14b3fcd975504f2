#pragma once

#include <QMutex>
#include <QObject>

#include <QtGlobal>

namespace KestruneCore {

class ISnapshotContext;

// One step back and one step forward through the recalls. The recall worker pushes onto it
// while the scene reads the flags, so the three pointers are guarded, and the change
// signals always reach the scene in the stack's own thread.
class SnapshotUndoStack : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canUndoSnapshot READ canUndoSnapshot NOTIFY canUndoSnapshotChanged)
    Q_PROPERTY(bool canRedoSnapshot READ canRedoSnapshot NOTIFY canRedoSnapshotChanged)

public:
    using QObject::QObject;

    bool canUndoSnapshot() const;
    bool canRedoSnapshot() const;

    // The number to recall, asked of the context only now; 0 when there is nothing.
    quint16 undo();
    quint16 redo();
    void reset();

public slots:
    // A recall that was neither an undo nor a redo has run.
    void onSnapshotFired(KestruneCore::ISnapshotContext* context);
    void onDeletingSnapshot(KestruneCore::ISnapshotContext* context);

signals:
    void canUndoSnapshotChanged();
    void canRedoSnapshotChanged();

private:
    // The target becomes current and the current one the other way's step.
    quint16 stepTo(ISnapshotContext*& target, ISnapshotContext*& other);
    void announce(bool undo, bool redo);

    mutable QMutex m_mutex;
    ISnapshotContext* m_previous = nullptr;
    ISnapshotContext* m_next = nullptr;
    ISnapshotContext* m_current = nullptr;
};

} // namespace KestruneCore
