/*
 * Implements the snapshot context interface without a record, with the loading flag as its one
 * changing state.
 */
#pragma once

#include "core/session/ISnapshotContext.h"
#include "core/session/SnapshotContextSignals.h"

#include <atomic>

namespace KestruneCore {

// Stands for the session itself (the reserved session snapshot) when the records that
// belong to no ordinary snapshot are loaded.
class SessionWideSnapshotContext : public SnapshotContextSignals, public ISnapshotContext
{
    Q_OBJECT

public:
    // snapshotId() returns this, so an ordinary snapshot must not use the same id.
    static constexpr unsigned long long SessionSnapshotId = 9999;
    // Negative, so it cannot equal a number presented by Snapshot, which is a quint16.
    static constexpr int SessionSnapshotNumber = -2;

    explicit SessionWideSnapshotContext(QObject* parent = nullptr);

    unsigned long long snapshotId() const override;
    int snapshotNumber() const override;
    QString snapshotName() const override;
    bool loading() const override;
    void notifyDataHasUnsavedChanges() override;
    void saveSnapshot() override;
    void startSnapshotLoad(bool keepUnsavedChanges) override;
    void endSnapshotLoad() override;
    void cancelSnapshotLoad() override;
    void startSnapshotCreation() override;
    void endSnapshotCreation() override;
    SnapshotContextSignals* snapshotContextSignals() override;
    std::weak_ptr<ISnapshotData> data() override;

private:
    // True from startSnapshotLoad() until endSnapshotLoad() or cancelSnapshotLoad(); atomic, so it
    // can be read from another thread without a lock.
    std::atomic<bool> m_loading{false};
};

} // namespace KestruneCore
