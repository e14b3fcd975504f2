#pragma once

#include "core/loading/ISnapshotAwareRepository.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <stdexcept>
#include <set>
#include <vector>

// A per-snapshot store that notes every call into a list it may share with other stores,
// as "<label> load <id>", "<label> read ahead <id>", "<label> recall read <id>", "<label> give up
// but <id>", "<label> crashRecovery", "<label> save
// <id>", "<label> unsaved <first>-<last>", "<label> new <id>", "<label> remove <id>", "<label> release but <ids>",
// "<label> save stored <ids>", "<label> forget <ids>", "<label> autosave <0|1>", and keeps the
// change listener it is given. Its loads, reads for a recall and searches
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
        if (readsWait)
            waitingRead(snapshotId);
        else if (readAheadEnds)
            held.insert(snapshotId);
    }
    std::shared_future<void> readSnapshotDataForRecall(unsigned long long snapshotId) override
    {
        note(QStringLiteral("recall read %1").arg(snapshotId));
        if (held.count(snapshotId) != 0)
            return ready().share();
        if (readsWait) {
            std::shared_future<void> read = waitingRead(snapshotId);
            const std::lock_guard<std::mutex> guard(m_readsLock);
            m_askedForRecall.insert(snapshotId);
            return read;
        }
        return (load ? load() : ready()).share();
    }
    void giveUpReadsOtherThan(unsigned long long snapshotId) override
    {
        note(QStringLiteral("give up but %1").arg(snapshotId));
        const std::lock_guard<std::mutex> guard(m_readsLock);
        for (auto read = m_waiting.begin(); read != m_waiting.end();) {
            if (read->id == snapshotId) {
                ++read;
                continue;
            }
            read->promise.set_exception(std::make_exception_ptr(std::runtime_error("given up")));
            read = m_waiting.erase(read);
        }
    }

    // With readsWait, the snapshots whose reads wait, in the order first asked for.
    std::vector<unsigned long long> waitingReads() const
    {
        const std::lock_guard<std::mutex> guard(m_readsLock);
        std::vector<unsigned long long> ids;
        for (const WaitingRead& read : m_waiting)
            ids.push_back(read.id);
        return ids;
    }
    // Whether a recall has asked for the snapshot's read while readsWait was set.
    bool askedForRecall(unsigned long long snapshotId) const
    {
        const std::lock_guard<std::mutex> guard(m_readsLock);
        return m_askedForRecall.count(snapshotId) != 0;
    }
    // Ends every waiting read with its records held.
    void finishReads()
    {
        const std::lock_guard<std::mutex> guard(m_readsLock);
        for (WaitingRead& read : m_waiting) {
            held.insert(read.id);
            read.promise.set_value();
        }
        m_waiting.clear();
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
    // Whether reads ahead and reads for a recall wait, one per snapshot, until they are given
    // up or finishReads ends them, as reads queued behind a long one on the database thread do.
    bool readsWait = false;

private:
    struct WaitingRead
    {
        unsigned long long id;
        std::promise<void> promise;
        std::shared_future<void> done;
    };

    // The waiting read of the snapshot, asked for now unless it waits already.
    std::shared_future<void> waitingRead(unsigned long long snapshotId)
    {
        const std::lock_guard<std::mutex> guard(m_readsLock);
        for (const WaitingRead& read : m_waiting) {
            if (read.id == snapshotId)
                return read.done;
        }
        WaitingRead read{snapshotId, std::promise<void>(), {}};
        read.done = read.promise.get_future().share();
        m_waiting.push_back(std::move(read));
        return m_waiting.back().done;
    }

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
    mutable std::mutex m_readsLock;
    std::list<WaitingRead> m_waiting;
    std::set<unsigned long long> m_askedForRecall;
};
