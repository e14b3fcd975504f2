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
    connect(this, &SnapshotLoadState::snapshotLoadStarted, manager, &KestruneCore::ISnapshotManager::snapshotLoadStarted);
    connect(this, &SnapshotLoadState::snapshotLoadEnded, manager, &KestruneCore::ISnapshotManager::snapshotLoaded);
    connect(this, &SnapshotLoadState::hasNextSnapshotChanged, manager,
            &KestruneCore::SnapshotManager::hasNextSnapshotChanged);
    connect(this, &SnapshotLoadState::hasPreviousSnapshotChanged, manager,
            &KestruneCore::SnapshotManager::hasPreviousSnapshotChanged);
}

SnapshotLoadState::~SnapshotLoadState()
{
    qDebug().noquote() << "Loaded snapshot" << (QLatin1Char('"') + m_snapshotName + QLatin1Char('"')) << "in"
                       << m_timer.elapsed() << "ms";
}

void SnapshotLoadState::notifySnapshotLoadStarted(quint16 number)
{
    emit snapshotLoadStarted(number);
}

void SnapshotLoadState::notifySelectedSnapshotChanged()
{
    emit hasNextSnapshotChanged();
    emit hasPreviousSnapshotChanged();
}

void SnapshotLoadState::notifySnapshotLoadEnded(quint16 number)
{
    emit snapshotLoadEnded(number);
}

} // namespace Kestrune::Core
