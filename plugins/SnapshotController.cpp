/*
 * Hands plug-in snapshot calls on to the snapshot manager. The constructor ties each request
 * signal to one manager operation, the changing methods just emit those signals, and the reading
 * methods call the manager directly. The manager must be non-null, because the reads dereference
 * it without a check.
 */
#include "plugins/SnapshotController.h"

#include "core/session/ISnapshotManager.h"

namespace Kestrune::Core {

SnapshotController::SnapshotController(const std::shared_ptr<KestruneCore::ISnapshotManager>& snapshotManager)
    : m_snapshotManager(snapshotManager)
{
    // The lambdas capture this plain pointer. m_snapshotManager keeps the object alive for as long
    // as the controller exists, and Qt drops the connections when either end is destroyed.
    KestruneCore::ISnapshotManager* manager = m_snapshotManager.get();
    // The manager is the context object, so Qt runs the lambda at once if the signal is emitted in
    // the manager's thread and queues it otherwise. The cast to int keeps every value of 0..65535.
    connect(this, &SnapshotController::sendCreateSnapshotRequest, manager,
            [manager](quint16 after) { manager->createSnapshot(static_cast<int>(after)); });
    connect(this, &SnapshotController::sendUndoSnapshotLoadRequest, manager,
            [manager]() { manager->undoSnapshotLoad(); });
    connect(this, &SnapshotController::sendDeleteSnapshotRequest, manager,
            [manager](quint16 number) { manager->deleteSnapshot(number); });
    connect(this, &SnapshotController::sendUpdateSnapshotRequest, manager,
            [manager](quint16 number) { manager->updateSnapshot(number); });
    connect(this, &SnapshotController::sendLoadSnapshotRequest, manager,
            [manager](quint16 number) { manager->loadSnapshot(number); });
    connect(this, &SnapshotController::sendRenameSnapshotRequest, manager,
            [manager](quint16 number, const QString& name) { manager->renameSnapshot(number, name); });
}

quint16 SnapshotController::count() const
{
    return m_snapshotManager->snapshotCount();
}

quint16 SnapshotController::current() const
{
    return m_snapshotManager->currentSnapshotNumber();
}

QString SnapshotController::name(quint16 snapshotNumber)
{
    return m_snapshotManager->getSnapshotNameForNumber(snapshotNumber);
}

// If the request is queued, count() and current() may still give the old values right after this
// returns.
void SnapshotController::create(quint16 afterSnapshotNumber)
{
    emit sendCreateSnapshotRequest(afterSnapshotNumber);
}

void SnapshotController::undoLoad()
{
    emit sendUndoSnapshotLoadRequest();
}

void SnapshotController::destroy(quint16 snapshotNumber)
{
    emit sendDeleteSnapshotRequest(snapshotNumber);
}

void SnapshotController::update(quint16 snapshotNumber)
{
    emit sendUpdateSnapshotRequest(snapshotNumber);
}

void SnapshotController::load(quint16 snapshotNumber)
{
    emit sendLoadSnapshotRequest(snapshotNumber);
}

// A queued request carries its own copy of the name, so the caller's string need not outlive this
// call.
void SnapshotController::rename(quint16 snapshotNumber, const QString& newName)
{
    emit sendRenameSnapshotRequest(snapshotNumber, newName);
}

} // namespace Kestrune::Core
