/*
 * Turns the steps of one recall into signals and its outcome into a log line. The constructor
 * starts the clock and wires the signals; finished or stopped must be called before destruction,
 * since the destructor reads what they set.
 */
#include "core/session/SnapshotLoadState.h"

#include "core/session/SnapshotManager.h"

#include <QDebug>

namespace Kestrune::Core {

SnapshotLoadState::SnapshotLoadState(KestruneCore::SnapshotManager* manager, const QString& snapshotName)
    : m_snapshotName(snapshotName)
{
    m_timer.start();
    if (!manager)
        return;
    // Signal to signal: the manager emits its own in turn. Emitted from another thread, the notice
    // is queued and still arrives after this object is gone.
    connect(this, &SnapshotLoadState::snapshotLoadStarted, manager, &KestruneCore::ISnapshotManager::snapshotLoadStarted);
    connect(this, &SnapshotLoadState::snapshotLoadEnded, manager, &KestruneCore::ISnapshotManager::snapshotLoaded);
    connect(this, &SnapshotLoadState::hasNextSnapshotChanged, manager,
            &KestruneCore::SnapshotManager::hasNextSnapshotChanged);
    connect(this, &SnapshotLoadState::hasPreviousSnapshotChanged, manager,
            &KestruneCore::SnapshotManager::hasPreviousSnapshotChanged);
}

SnapshotLoadState::~SnapshotLoadState()
{
    const QString name = QLatin1Char('"') + m_snapshotName + QLatin1Char('"');
    // A finished recall is reported as loaded even if a stop cause was set too.
    if (m_finished) {
        qDebug().noquote() << "Loaded snapshot" << name << "in" << m_timer.elapsed() << "ms";
        return;
    }
    // An empty cause counts as none, so stopped with an empty text logs nothing.
    if (m_stopCause.isEmpty())
        return;
    const QString line = QStringLiteral("Recall of snapshot %1 stopped after %2 ms: %3")
                             .arg(name)
                             .arg(m_timer.elapsed())
                             .arg(m_stopCause);
    if (m_stopWarning)
        qWarning().noquote() << line;
    else
        qDebug().noquote() << line;
}

void SnapshotLoadState::stopped(const QString& cause, bool warning)
{
    m_stopCause = cause;
    m_stopWarning = warning;
}

void SnapshotLoadState::notifySnapshotLoadStarted(quint16 number)
{
    emit snapshotLoadStarted(number);
}

void SnapshotLoadState::notifySelectedSnapshotChanged()
{
    // Moving the selection can alter both answers, so both go out unchecked.
    emit hasNextSnapshotChanged();
    emit hasPreviousSnapshotChanged();
}

void SnapshotLoadState::notifySnapshotLoadEnded(quint16 number)
{
    emit snapshotLoadEnded(number);
}

} // namespace Kestrune::Core
