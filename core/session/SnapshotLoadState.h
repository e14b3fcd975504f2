#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

namespace KestruneCore {
class SnapshotManager;
} // namespace KestruneCore

namespace Kestrune::Core {

// Lives on the recall worker's stack for one recall: relays its progress to the manager,
// which gets the notices queued in its own thread, and logs the time the recall took when
// it goes.
class SnapshotLoadState : public QObject
{
    Q_OBJECT

public:
    SnapshotLoadState(KestruneCore::SnapshotManager* manager, const QString& snapshotName);
    ~SnapshotLoadState() override;

    void notifySnapshotLoadStarted(quint16 number);
    void notifySelectedSnapshotChanged();
    void notifySnapshotLoadEnded(quint16 number);

signals:
    void snapshotLoadStarted(int number);
    void snapshotLoadEnded(int number);
    void hasNextSnapshotChanged();
    void hasPreviousSnapshotChanged();

private:
    QString m_snapshotName;
    QElapsedTimer m_timer;
};

} // namespace Kestrune::Core
