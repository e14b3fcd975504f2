#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

namespace KestruneCore {
class SnapshotManager;
} // namespace KestruneCore

namespace Kestrune::Core {

// Lives on the recall worker's stack for one recall: relays its progress to the manager,
// which gets the notices queued in its own thread, and logs when it goes: "Loaded snapshot"
// with the time taken for a recall that has finished, one line with the cause for one that
// was stopped, nothing for one whose failure was logged already.
class SnapshotLoadState : public QObject
{
    Q_OBJECT

public:
    SnapshotLoadState(KestruneCore::SnapshotManager* manager, const QString& snapshotName);
    ~SnapshotLoadState() override;

    void notifySnapshotLoadStarted(quint16 number);
    void notifySelectedSnapshotChanged();
    void notifySnapshotLoadEnded(quint16 number);
    // The recall set every object.
    void finished() { m_finished = true; }
    // The recall ended before it had set every object; a warning tells a cause the user
    // should hear of, a debug line one that is part of the show (a newer request).
    void stopped(const QString& cause, bool warning);

signals:
    void snapshotLoadStarted(int number);
    void snapshotLoadEnded(int number);
    void hasNextSnapshotChanged();
    void hasPreviousSnapshotChanged();

private:
    QString m_snapshotName;
    QElapsedTimer m_timer;
    bool m_finished = false;
    QString m_stopCause;
    bool m_stopWarning = false;
};

} // namespace Kestrune::Core
