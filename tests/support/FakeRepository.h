#pragma once

#include "core/loading/IRepository.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// An in-memory per-snapshot store keyed by object and snapshot id, keeping the stores'
// contract: a look-up without keep sets unsaved values back to their saved twins; a new
// record is filled by the copier (always for snapshot 0) and then marked saved; the
// session record saves at once. Record is a FakeRecord implementing EntityData. Every
// call is logged as "find(id, keep)", "create(id)", "session" or "write into <ids>[ saved]".
template <typename Entity, typename EntityData, typename Record>
class FakeRepository : public KestruneCore::IRepository<Entity, EntityData>
{
public:
    std::weak_ptr<EntityData> findData(Entity* entity, unsigned long long snapshotId, bool keep) override
    {
        std::shared_ptr<Record> record;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            calls << QStringLiteral("find(%1, %2)").arg(snapshotId).arg(keep);
            record = find(entity, snapshotId);
        }
        if (record && !keep)
            record->revertUnsaved();
        return record;
    }

    std::weak_ptr<EntityData> createData(Entity* entity, unsigned long long snapshotId,
                                         Kestrune::Core::IValueCopier<Entity, EntityData>* copier) override
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            calls << QStringLiteral("create(%1)").arg(snapshotId);
            if (refuseCreation)
                return {};
        }
        auto record = std::make_shared<Record>();
        record->snapshotId = snapshotId;
        if (copier)
            copier->copyValues(entity, record, snapshotId == 0);
        record->markSaved();
        record->writes.clear();
        record->journal = journal;
        std::lock_guard<std::mutex> guard(m_mutex);
        m_records[{entity, snapshotId}] = record;
        return record;
    }

    std::weak_ptr<EntityData> findOrCreateSessionData(
        Entity* entity, Kestrune::Core::IValueCopier<Entity, EntityData>* copier) override
    {
        std::shared_ptr<Record> record;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            calls << QStringLiteral("session");
            record = find(entity, 0);
        }
        if (!record)
            record = std::static_pointer_cast<Record>(createData(entity, 0, copier).lock());
        if (record)
            record->saveAtOnce = true;
        return record;
    }

    // A saved record the test fills before a load.
    std::shared_ptr<Record> add(Entity* entity, unsigned long long snapshotId)
    {
        auto record = std::make_shared<Record>();
        record->snapshotId = snapshotId;
        record->saveAtOnce = snapshotId == 0;
        record->journal = journal;
        std::lock_guard<std::mutex> guard(m_mutex);
        m_records[{entity, snapshotId}] = record;
        return record;
    }

    std::shared_ptr<Record> record(Entity* entity, unsigned long long snapshotId) const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return find(entity, snapshotId);
    }

    // Calls `visit` with every record of the snapshot.
    template <typename Visit>
    void forEachRecord(unsigned long long snapshotId, Visit&& visit) const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (const auto& entry : m_records) {
            if (entry.first.second == snapshotId)
                visit(*entry.second);
        }
    }

    // Every record expires, as when the session is closed.
    void dropAll()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_records.clear();
    }

    std::future<void> loadSnapshotData(unsigned long long) override { return ready(); }
    std::future<void> loadCrashRecoveryData() override { return ready(); }
    void readAheadSnapshotData(unsigned long long) override {}
    std::shared_future<void> readSnapshotDataForRecall(unsigned long long) override { return ready().share(); }
    void giveUpReadsOtherThan(unsigned long long) override {}
    void saveSnapshotData(unsigned long long) override {}
    void saveStoredSnapshots(const std::vector<unsigned long long>&) override {}
    void forgetSnapshotData(const std::vector<unsigned long long>&) override {}
    // Written into the records the snapshots have of the object, as the file's rows would be.
    void writeIntoStoredSnapshots(Entity* entity, const std::vector<unsigned long long>& snapshotIds,
                                  const std::vector<std::function<void(EntityData&)>>& writes, bool saved) override
    {
        QStringList ids;
        std::vector<std::shared_ptr<Record>> records;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            for (unsigned long long snapshotId : snapshotIds) {
                ids << QString::number(snapshotId);
                if (std::shared_ptr<Record> record = find(entity, snapshotId))
                    records.push_back(record);
            }
            calls << QStringLiteral("write into %1%2").arg(ids.join(QLatin1Char(','))).arg(saved ? " saved" : "");
        }
        for (const auto& record : records) {
            for (const auto& write : writes)
                write(*record);
        }
    }
    void startNewSnapshot(unsigned long long) override {}
    std::future<void> findSnapshotsWithUnsavedData(unsigned long long, unsigned long long,
                                                   std::function<void(unsigned long long)>) override
    {
        return ready();
    }
    void removeSnapshotData(unsigned long long) override {}
    void releaseSnapshotData(const std::vector<unsigned long long>&) override {}
    // Every record lives in memory.
    bool holdsSnapshotData(unsigned long long) const override { return true; }
    void setAutosaveState(bool) override {}
    void setSnapshotChangeListener(KestruneCore::ISnapshotChangeListerner*) override {}

    QStringList calls;
    // Handed to every record made from now on (see FakeRecord::journal).
    QStringList* journal = nullptr;
    // While set, createData makes no record.
    bool refuseCreation = false;

private:
    std::shared_ptr<Record> find(Entity* entity, unsigned long long snapshotId) const
    {
        const auto found = m_records.find({entity, snapshotId});
        return found == m_records.end() ? nullptr : found->second;
    }

    static std::future<void> ready()
    {
        std::promise<void> promise;
        promise.set_value();
        return promise.get_future();
    }

    mutable std::mutex m_mutex;
    std::map<std::pair<Entity*, unsigned long long>, std::shared_ptr<Record>> m_records;
};
