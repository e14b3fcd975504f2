/*
 * Declares a context whose three flags together decide what loading() answers and whether a cancel
 * takes effect.
 */
#pragma once

#include "core/session/ISnapshotContext.h"
#include "core/session/SnapshotContextSignals.h"

#include <atomic>
#include <memory>

namespace KestruneCore {

// The context of one stored snapshot; keeps its record alive. The flags are shared with
// the recall worker, hence atomic.
class SnapshotContext : public SnapshotContextSignals, public ISnapshotContext
{
    Q_OBJECT

public:
    explicit SnapshotContext(const std::shared_ptr<ISnapshotData>& data);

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
    std::shared_ptr<ISnapshotData> m_data;
    // Cleared by endSnapshotLoad(), or by cancelSnapshotLoad() when no first load is pending.
    std::atomic<bool> m_loadInProgress{false};
    std::atomic<bool> m_creationInProgress{false};
    // Set by startSnapshotCreation() and cleared by endSnapshotLoad(), not by
    // endSnapshotCreation(): after creation start, load start and creation end, a cancel leaves
    // loading() true until the load ends.
    std::atomic<bool> m_firstLoadPending{false};
};

} // namespace KestruneCore
