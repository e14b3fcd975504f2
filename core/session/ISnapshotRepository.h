#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

namespace KestruneCore {

class ISnapshotData;
class ISnapshotDataProvider;

// The snapshot records of the open session file, including the two reserved ones: the
// crash-recovery snapshot (id 0) and the session snapshot (id 9999).
class ISnapshotRepository
{
public:
    static constexpr quint64 CrashRecoverySnapshotId = 0;
    static constexpr quint16 CrashRecoverySnapshotNumber = 65535;
    static constexpr quint64 SessionSnapshotId = 9999;
    static constexpr quint16 SessionSnapshotNumber = 65534;

    virtual ~ISnapshotRepository() = default;

    virtual void ensureCrashRecoverySnapshotExists() = 0;
    virtual void ensureSessionSnapshotExists() = 0;
    // Every held record but the two reserved ones, in the order held.
    virtual std::vector<std::weak_ptr<ISnapshotData>> loadAllSnapshots() = 0;
    // A new record with the next id and the number, filled by the provider, then stored.
    // Empty when no id can be had.
    virtual std::weak_ptr<ISnapshotData> createSnapshotData(int number, ISnapshotDataProvider* provider) = 0;
    // Nothing when no record with that id is held.
    virtual void deleteSnapshot(quint64 id) = 0;
};

} // namespace KestruneCore
