#pragma once

#include "plugins/api/ISnapshotController.h"

#include <QObject>

#include <memory>

namespace KestruneCore {
class ISnapshotManager;
}

namespace Kestrune::Core {

// The snapshot manager as plug-ins see it. Reads go straight to the manager in the caller's
// thread; each change is a request signal that runs in the manager's thread.
class SnapshotController : public QObject, public Kestrune::ISnapshotController
{
    Q_OBJECT
    Q_INTERFACES(Kestrune::ISnapshotController)

public:
    explicit SnapshotController(const std::shared_ptr<KestruneCore::ISnapshotManager>& snapshotManager);
    ~SnapshotController() override = default;

    quint16 count() const override;
    quint16 current() const override;
    QString name(quint16 snapshotNumber) override;
    void create(quint16 afterSnapshotNumber) override;
    void undoLoad() override;
    void destroy(quint16 snapshotNumber) override;
    void update(quint16 snapshotNumber) override;
    void load(quint16 snapshotNumber) override;
    void rename(quint16 snapshotNumber, const QString& newName) override;

signals:
    void sendCreateSnapshotRequest(quint16 after_snapshot_number);
    void sendUndoSnapshotLoadRequest();
    void sendDeleteSnapshotRequest(quint16 snapshot_number);
    void sendUpdateSnapshotRequest(quint16 snapshot_number);
    void sendLoadSnapshotRequest(quint16 snapshot_number);
    void sendRenameSnapshotRequest(quint16 snapshot_number, const QString& new_name);

private:
    std::shared_ptr<KestruneCore::ISnapshotManager> m_snapshotManager;
};

} // namespace Kestrune::Core
