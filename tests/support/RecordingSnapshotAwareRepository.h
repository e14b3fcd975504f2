#pragma once

#include "core/loading/ISnapshotAwareRepository.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <vector>

// A per-snapshot store that notes every call into a list it may share with other stores,
// as "<label> load <id>", "<label> read ahead <id>", "<label> crashRecovery", "<label> save
// <id>", "<label> unsaved <first>-<last>", "<label> new <id>", "<label> remove <id>", "<label> release but <ids>",
// "<label> save stored <ids>", "<label> forget <ids>", "<label> autosave <0|1>", and keeps the
// change listener it is given. Its loads and searches
// answer what `load` returns, a ready future by default; a search hands over the ids of
// `unsavedSnapshots` in its range first.
class RecordingSnapshotAwareRepository : public KestruneCore::ISnapshotAwareRepository
{
public:
    RecordingSnapshotAwareRepository(QString label, QStringList* log)
        : m_label(std::move(label))
        , m_log(log)
    {
    }

    std::future<void> loadSnapshotData(unsigned long long snapshotId) override
    {
        note(QStringLiteral("load %1").arg(snapshotId));
        // Records held in memory need no read.
        if (held.count(snapshotId) != 0)
            return ready();
        return load ? load() : ready();
    }
    std::future<void> loadCrashRecoveryData() override
    {
        note(QStringLiteral("crashRecovery"));
        return load ? load() : ready();
    }
    void readAheadSnapshotData(unsigned long long snapshotId) override
    {
        note(QStringLiteral("read ahead %1").arg(snapshotId));
        if (readAheadEnds)
            held.insert(snapshotId);
    }
    void saveSnapshotData(unsigned long long snapshotId) override { note(QStringLiteral("save %1").arg(snapshotId)); }
    void saveStoredSnapshots(const std::vector<unsigned long long>& snapshotIds) override
    {
        note(QStringLiteral("save stored %1").arg(joined(snapshotIds)));
    }
    void forgetSnapshotData(const std::vector<unsigned long long>& snapshotIds) override
    {
        note(QStringLiteral("forget %1").arg(joined(snapshotIds)));
        for (unsigned long long snapshotId : snapshotIds)
            held.erase(snapshotId);
    }
    std::future<void> findSnapshotsWithUnsavedData(unsigned long long first, unsigned long long last,
                                                   std::function<void(unsigned long long)> found) override
    {
        note(QStringLiteral("unsaved %1-%2").arg(first).arg(last));
        for (unsigned long long id : unsavedSnapshots) {
            if (id >= first && id <= last)
                found(id);
        }
        return load ? load() : ready();
    }
    void startNewSnapshot(unsigned long long snapshotId) override { note(QStringLiteral("new %1").arg(snapshotId)); }
    void removeSnapshotData(unsigned long long snapshotId) override { note(QStringLiteral("remove %1").arg(snapshotId)); }
    void releaseSnapshotData(const std::vector<unsigned long long>& inUse) override
    {
        QStringList ids;
        for (unsigned long long id : inUse)
            ids << QString::number(id);
        note(QStringLiteral("release but %1").arg(ids.join(QLatin1Char(','))));
    }
    bool holdsSnapshotData(unsigned long long snapshotId) const override { return held.count(snapshotId) != 0; }
    void setAutosaveState(bool on) override { note(QStringLiteral("autosave %1").arg(on)); }
    void setSnapshotChangeListener(KestruneCore::ISnapshotChangeListerner* given) override { listener = given; }

    static QString joined(const std::vector<unsigned long long>& snapshotIds)
    {
        QStringList ids;
        for (unsigned long long snapshotId : snapshotIds)
            ids << QString::number(snapshotId);
        return ids.join(QLatin1Char(','));
    }

    static std::future<void> ready()
    {
        std::promise<void> promise;
        promise.set_value();
        return promise.get_future();
    }

    std::function<std::future<void>()> load;
    // The snapshots whose stored rows hold a value that was never saved.
    std::set<unsigned long long> unsavedSnapshots;
    KestruneCore::ISnapshotChangeListerner* listener = nullptr;
    // The snapshots whose records it answers as cached.
    std::set<unsigned long long> held;
    // Whether a read ahead ends at once, its records then held.
    bool readAheadEnds = false;

private:
    // Called from the recall's worker and a multi-edit store's thread at once; the stores of a
    // test share one log.
    void note(const QString& what)
    {
        static std::mutex logLock;
        const std::lock_guard<std::mutex> guard(logLock);
        *m_log << m_label + QLatin1Char(' ') + what;
    }

    QString m_label;
    QStringList* m_log;
};
