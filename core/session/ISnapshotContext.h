#pragma once

#include <QString>

#include <memory>

namespace KestruneCore {

class ISnapshotData;
class SnapshotContextSignals;

// One snapshot of the open session in memory: its stored record and the state of a recall
// or a creation running on it. The recall worker reads loading() between objects; a
// cancel from the GUI thread makes it stop there.
class ISnapshotContext
{
public:
    virtual ~ISnapshotContext() = default;

    virtual unsigned long long snapshotId() const = 0;
    virtual int snapshotNumber() const = 0;
    virtual QString snapshotName() const = 0;
    virtual bool loading() const = 0;
    virtual void notifyDataHasUnsavedChanges() = 0;
    virtual void saveSnapshot() = 0;
    virtual void startSnapshotLoad(bool keepUnsavedChanges) = 0;
    virtual void endSnapshotLoad() = 0;
    virtual void cancelSnapshotLoad() = 0;
    virtual void startSnapshotCreation() = 0;
    virtual void endSnapshotCreation() = 0;
    virtual SnapshotContextSignals* snapshotContextSignals() = 0;
    virtual std::weak_ptr<ISnapshotData> data() = 0;
};

} // namespace KestruneCore
