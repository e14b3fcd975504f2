#pragma once

#include "core/loading/IRepository.h"
#include "core/loading/IValueCopier.h"
#include "core/session/ISnapshotChangeListerner.h"
#include "database/snapshot/DataItemWrapper.h"
#include "database/snapshot/IDataChangeListener.h"
#include "database/snapshot/ISqlProperty.h"
#include "database/snapshot/SnapshotRecordAllocator.h"
#include "database/snapshot/SnapshotRecordPool.h"
#include "database/snapshot/SqlPropertyWrites.h"
#include "database/snapshot/SqlTableMapping.h"
#include "database/sqlite/IDatabaseObserver.h"
#include "database/sqlite/IIdentityProvider.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/ISessionDatabase.h"
#include "database/sqlite/QueryId.h"
#include "database/sqlite/QueryType.h"
#include "database/sqlite/SessionFileException.h"
#include "database/sqlite/SqLiteRow.h"

#include <QDebug>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QString>
#include <QWriteLocker>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Kestrune {
namespace Database {

// The store of one per-snapshot table. The records of a snapshot are read with one SELECT
// the first time the snapshot is needed and then kept in a per-snapshot cache until the
// snapshot manager releases them (read again when next needed); a record that does not
// exist yet is created from its live object and INSERTed at once, and every later change of
// a record queues one UPDATE. The records read for a snapshot and the entries of its cache
// share the snapshot's record pool. Snapshot 0 holds the live state of every object (crash
// recovery); its records keep their saved values equal to the current ones and stay cached.
// Which snapshots hold unsaved values is read from the file, without making their records.
//
// The lock guards the cache only. No thread holds it while it waits for the database
// thread, and records, their properties and notifiers take no lock at all.
template <typename Entity, typename EntityData, typename SqlData>
class SqlRepository : public KestruneCore::IRepository<Entity, EntityData>,
                      private IDataChangeListener<SqlData>,
                      private IDatabaseObserver
{
public:
    using Copier = Kestrune::Core::IValueCopier<Entity, EntityData>;
    using Wrapper = DataItemWrapper<SqlData, Entity>;
    using DataItemSet = std::unordered_set<Wrapper, typename Wrapper::Hash, std::equal_to<Wrapper>,
                                           SnapshotRecordAllocator<Wrapper>>;

    SqlRepository(ISessionDatabase* sessionDatabase, std::string filter, std::shared_ptr<IIdentityProvider> provider)
        : database(sessionDatabase)
        , tableMapping(SqlData::createMappings())
        , identityProvider(std::move(provider))
        , snapshotFilter(std::move(filter))
        , snapshotSelectText(tableMapping.selectText + " WHERE snapshotId = " + SnapshotParameter + " " + snapshotFilter)
    {
        database->registerObserver(static_cast<IDatabaseObserver*>(this));
    }

    ~SqlRepository() override = default;

    SqlRepository(const SqlRepository&) = delete;
    SqlRepository& operator=(const SqlRepository&) = delete;

    // ISnapshotAwareRepository

    std::future<void> loadSnapshotData(unsigned long long snapshotId) override
    {
        // A record made later (a new snapshot's) then takes its id without waiting for the file.
        identityProvider->readAhead();
        return loadSnapshotDataIfNotLoadedNoCatch(snapshotId);
    }

    std::future<void> loadCrashRecoveryData() override
    {
        identityProvider->readAhead();
        return loadSnapshotDataIfNotLoadedNoCatch(SessionSnapshotId);
    }

    void readAheadSnapshotData(unsigned long long snapshotId) override
    {
        QWriteLocker locker(&lock);
        readUnlessGivenUp(snapshotId);
    }

    std::shared_future<void> readSnapshotDataForRecall(unsigned long long snapshotId) override
    {
        // A record made later (a new snapshot's) then takes its id without waiting for the file.
        identityProvider->readAhead();
        QWriteLocker locker(&lock);
        return readUnlessGivenUp(snapshotId);
    }

    void giveUpReadsOtherThan(unsigned long long snapshotId) override
    {
        QWriteLocker locker(&lock);
        for (auto read = pendingReads.begin(); read != pendingReads.end();) {
            if (read->first == snapshotId || read->second.needed || isReady(read->second.done)) {
                ++read;
                continue;
            }
            // Its job is skipped when its turn comes, unless it has begun already: then its
            // records arrive and are kept as any others.
            read->second.givenUp->store(true);
            // The empty set its read was to fill goes with it.
            const auto records = dataItems.find(read->first);
            if (records != dataItems.end() && records->second.empty() && !loadedSnapshots.count(read->first))
                dataItems.erase(records);
            read = pendingReads.erase(read);
        }
    }

    void saveSnapshotData(unsigned long long snapshotId) override
    {
        // A snapshot is read when first needed: one saved before it was read has its stored
        // values, changed ones included, saved from its records.
        ensureThatAllDataObjectHaveBeenLoadedForSnapshot(snapshotId);
        QReadLocker locker(&lock);
        const auto entry = dataItems.find(snapshotId);
        if (entry == dataItems.end())
            return;
        for (const Wrapper& wrapper : entry->second) {
            const std::shared_ptr<SqlData> record = wrapper.item;
            if (saveAll(*record))
                record->notifier()->notify();
        }
    }

    void saveStoredSnapshots(const std::vector<unsigned long long>& snapshotIds) override
    {
        if (snapshotIds.empty() || !tableMapping.rowsWriter)
            return;
        for (const std::string& ids : idLists(snapshotIds)) {
            const std::string sql = tableMapping.rowsWriter->saveUpdate(tableMapping.tableName, ids);
            if (sql.empty())
                return;
            database->executeText(sql + " " + snapshotFilter, SqlQueryParameters(0, 0));
        }
    }

    void forgetSnapshotData(const std::vector<unsigned long long>& snapshotIds) override
    {
        QWriteLocker locker(&lock);
        for (const unsigned long long snapshotId : snapshotIds) {
            if (snapshotId == SessionSnapshotId)
                continue;
            dataItems.erase(snapshotId);
            loadedSnapshots.erase(snapshotId);
            pendingReads.erase(snapshotId);
            recentlyRead.erase(std::remove(recentlyRead.begin(), recentlyRead.end(), snapshotId), recentlyRead.end());
            // What a read under way brings from now on is not the snapshot's any more.
            ++readGenerations[snapshotId];
        }
        // A look-up that waited for such a read reads again.
        releases.fetch_add(1);
    }

    std::future<void> findSnapshotsWithUnsavedData(unsigned long long first, unsigned long long last,
                                                   std::function<void(unsigned long long)> found) override
    {
        if (tableMapping.unsavedSnapshotsText.empty() || first > last) {
            std::promise<void> none;
            none.set_value();
            return none.get_future();
        }
        // The range goes through the table's snapshot index; the ids are numbers.
        const std::string sql = tableMapping.unsavedSnapshotsText + " AND snapshotId BETWEEN " + std::to_string(first)
                                + " AND " + std::to_string(last) + " " + snapshotFilter;
        // One of many independent searches of a session load: they run side by side.
        return database->loadAlongside(
            sql, [found = std::move(found)](const SqLiteRow& row) { found(row.value<unsigned long long>("snapshotId")); });
    }

    void startNewSnapshot(unsigned long long snapshotId) override
    {
        {
            QWriteLocker locker(&lock);
            recordSetOf(snapshotId);
        }
        // It has no rows in the file: nothing to read, now or when it is recalled.
        completeLoad(snapshotId);
    }

    void removeSnapshotData(unsigned long long snapshotId) override
    {
        QWriteLocker locker(&lock);
        // The snapshot stays loaded, so it is never read again.
        dataItems.erase(snapshotId);
        pendingReads.erase(snapshotId);
    }

    void releaseSnapshotData(const std::vector<unsigned long long>& inUse) override
    {
        // A record's change that has not reached the file (it cannot be written, or has not
        // been yet) lives only in the record: read again, the snapshot would come back
        // without it, and its next edit would write the old values over it.
        if (!database->allStored())
            return;
        QWriteLocker locker(&lock);
        for (auto entry = dataItems.begin(); entry != dataItems.end();) {
            const unsigned long long snapshotId = entry->first;
            // A snapshot still being read, or held by anyone beyond the cache (a copy, an
            // edit of several snapshots), stays; so do the ones read last, which a show run
            // goes back to.
            const bool kept = snapshotId == SessionSnapshotId || !loadedSnapshots.count(snapshotId)
                              || std::find(inUse.begin(), inUse.end(), snapshotId) != inUse.end()
                              || std::find(recentlyRead.begin(), recentlyRead.end(), snapshotId) != recentlyRead.end()
                              || std::any_of(entry->second.begin(), entry->second.end(),
                                             [](const Wrapper& wrapper) { return wrapper.item.use_count() > 1; });
            if (kept) {
                ++entry;
                continue;
            }
            // Every change of its records has been handed to the database thread, and a read
            // runs after every statement handed in before it: the next read finds them all.
            loadedSnapshots.erase(snapshotId);
            entry = dataItems.erase(entry);
            releases.fetch_add(1);
        }
    }

    bool holdsSnapshotData(unsigned long long snapshotId) const override { return isLoaded(snapshotId); }

    void setAutosaveState(bool on) override { autosaveEnabled.store(on); }

    void setSnapshotChangeListener(KestruneCore::ISnapshotChangeListerner* listener) override
    {
        snapshotChangeListener.store(listener);
    }

    // IRepository

    std::weak_ptr<EntityData> findData(Entity* entity, unsigned long long snapshotId, bool keepUnsavedChanges) override
    {
        return findDataItem(entity, snapshotId, keepUnsavedChanges);
    }

    std::weak_ptr<EntityData> createData(Entity* entity, unsigned long long snapshotId, Copier* copier) override
    {
        return createDataItem(entity, snapshotId, copier);
    }

    void writeIntoStoredSnapshots(Entity* entity, const std::vector<unsigned long long>& snapshotIds,
                                  const std::vector<std::function<void(EntityData&)>>& writes, bool saved) override
    {
        if (!entity || snapshotIds.empty() || writes.empty() || !tableMapping.rowsWriter)
            return;
        // A record of no snapshot, never cached nor written: it learns which values the writes
        // set, and their values, with the object's keys.
        const std::shared_ptr<SqlData> record = createDataItemFromEntity(0, SessionSnapshotId, entity);
        if (!record)
            return;
        const SqlPropertyWrites written;
        for (const auto& write : writes) {
            try {
                write(*record);
            } catch (const std::exception& failure) {
                logDatabaseError(QStringLiteral("in a write into the rows of %1 snapshots").arg(snapshotIds.size()),
                                 QString::fromLatin1(failure.what()));
            }
        }
        for (const std::string& ids : idLists(snapshotIds)) {
            SqlQueryParameters parameters(0, 8);
            const std::string sql =
                tableMapping.rowsWriter->writtenUpdate(tableMapping.tableName, *record, written, saved, ids, parameters);
            if (sql.empty())
                return;
            database->executeText(sql, std::move(parameters));
        }
    }

    std::weak_ptr<EntityData> findOrCreateSessionData(Entity* entity, Copier* copier) override
    {
        std::shared_ptr<SqlData> record = findDataItem(entity, SessionSnapshotId, true);
        if (!record)
            record = createDataItem(entity, SessionSnapshotId, copier);
        if (!record)
            return {};
        for (ISqlProperty* property : record->properties())
            property->enableSyncSaved();
        return record;
    }

protected:
    // The record's keys come from the live object; its values keep their defaults. An
    // empty result makes the creation fail quietly.
    virtual std::shared_ptr<SqlData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                              Entity* entity) const = 0;

    void databaseOpen(IQueryRepository* queries) override
    {
        insertQueryId.store(queries->registerQuery(QueryType::Insert, tableMapping.insertText));
        updateQueryId.store(queries->registerQuery(QueryType::Update, tableMapping.updateText));
        QWriteLocker locker(&lock);
        autosaveEnabled.store(false);
        dataItems.clear();
        loadedSnapshots.clear();
        recentlyRead.clear();
        pendingReads.clear();
    }

    void databaseClosed() override
    {
        QWriteLocker locker(&lock);
        identityProvider->reset();
        updateQueryId.store(QueryId());
        insertQueryId.store(QueryId());
        autosaveEnabled.store(false);
        dataItems.clear();
        loadedSnapshots.clear();
        recentlyRead.clear();
        pendingReads.clear();
    }

    // Every effective change of a cached record: one UPDATE, whatever the autosave flag.
    // With autosave the saved values follow at once; without it the snapshot is reported
    // as changed while the record has an unsaved value.
    void dataChanged(const std::shared_ptr<SqlData>& record) override
    {
        KestruneCore::ISnapshotChangeListerner* listener = snapshotChangeListener.load();
        const bool autosave = autosaveEnabled.load();
        if (listener && !autosave) {
            for (ISqlProperty* property : record->properties()) {
                if (property->hasUnsavedChanges()) {
                    listener->snapshotChanged(record->snapshotId());
                    break;
                }
            }
        } else if (autosave) {
            saveAll(*record);
        }
        database->execute(updateQueryId.load(), tableMapping.updateQueryBinder->bind(record));
    }

    std::shared_ptr<SqlData> findDataItem(Entity* entity, unsigned long long snapshotId, bool keepUnsavedChanges)
    {
        const unsigned releasesBefore = releases.load();
        ensureThatAllDataObjectHaveBeenLoadedForSnapshot(snapshotId);
        std::shared_ptr<SqlData> record = findDataItemInCache(snapshotId, entity);
        // Released between the read and the look-up: read again, or a record would be made
        // for a row the file has.
        if (!record && releases.load() != releasesBefore && !isLoaded(snapshotId)) {
            ensureThatAllDataObjectHaveBeenLoadedForSnapshot(snapshotId);
            record = findDataItemInCache(snapshotId, entity);
        }
        if (!record)
            return {};
        if (!keepUnsavedChanges) {
            bool reverted = false;
            for (ISqlProperty* property : record->properties())
                reverted = property->revert() || reverted;
            if (reverted)
                record->notifier()->notify();
        }
        return record;
    }

    std::shared_ptr<SqlData> findDataItemInCache(unsigned long long snapshotId, Entity* entity) const
    {
        if (!entity)
            return {};
        QReadLocker locker(&lock);
        const auto entry = dataItems.find(snapshotId);
        if (entry == dataItems.end())
            return {};
        const auto found = entry->second.find(Wrapper(entity, tableMapping.objectComparer.get()));
        if (found == entry->second.end())
            return {};
        return found->item;
    }

    std::shared_ptr<SqlData> createDataItem(Entity* entity, unsigned long long snapshotId, Copier* copier)
    {
        ensureThatAllDataObjectHaveBeenLoadedForSnapshot(snapshotId);
        // A snapshot whose rows could not be read may already hold this object's row: a
        // second one would collide with it or be recalled in its place. The failed read
        // has been logged; the next request reads again.
        if (!isLoaded(snapshotId))
            return {};
        // The caller found nothing, but another thread may have made the record meanwhile.
        if (std::shared_ptr<SqlData> known = findDataItemInCache(snapshotId, entity))
            return known;

        unsigned long long id = 0;
        try {
            id = identityProvider->getNextIdentity();
        } catch (const SessionFileException&) {
            // Logged by the provider: an id drawn now might belong to a stored row.
            return {};
        }

        std::shared_ptr<SqlData> record = createDataItemFromEntity(id, snapshotId, entity);
        if (!record)
            return {};
        if (copier)
            copier->copyValues(entity, record, snapshotId == SessionSnapshotId);
        saveAll(*record);
        // Two threads may both have missed the object's record (a recall on the pool and the
        // GUI thread): the one that comes second takes the first one's record, so that the
        // snapshot never gets a second row for the object.
        attach(record);
        bool cached = false;
        if (std::shared_ptr<SqlData> first = cacheUnlessKnown(snapshotId, record, cached))
            return first;
        insertDataItem(record);
        return record;
    }

    std::future<void> loadSnapshotDataIfNotLoadedNoCatch(unsigned long long snapshotId)
    {
        QWriteLocker locker(&lock);
        if (loadedSnapshots.count(snapshotId)) {
            std::promise<void> ready;
            ready.set_value();
            return ready.get_future();
        }
        const auto ahead = pendingReads.find(snapshotId);
        if (ahead != pendingReads.end()) {
            if (!isReady(ahead->second.done)) {
                // Waited for now: it is not given up any more.
                ahead->second.needed = true;
                // The database thread runs its jobs in hand-in order: this one ends once the
                // read ahead has, and fails if that read brought no records.
                return database->load(kNoRows, [](const SqLiteRow&) {}, [this, snapshotId] {
                    QReadLocker reading(&lock);
                    if (!loadedSnapshots.count(snapshotId))
                        throw SessionFileException("the read ahead of the snapshot's records did not end");
                });
            }
            pendingReads.erase(ahead);
        }
        return queueRead(snapshotId, nullptr);
    }

    // The snapshot's read that giveUpReadsOtherThan may give up: the one under way, or a new
    // one; a ready future when the records are cached. Called under the write lock.
    std::shared_future<void> readUnlessGivenUp(unsigned long long snapshotId)
    {
        if (loadedSnapshots.count(snapshotId)) {
            std::promise<void> ready;
            ready.set_value();
            return ready.get_future().share();
        }
        const auto pending = pendingReads.find(snapshotId);
        if (pending != pendingReads.end()) {
            if (!isReady(pending->second.done))
                return pending->second.done;
            // It ended without the records (a failed, stopped or given-up read): read again.
            pendingReads.erase(pending);
        }
        auto givenUp = std::make_shared<std::atomic<bool>>(false);
        std::shared_future<void> done = queueRead(snapshotId, givenUp).share();
        pendingReads.emplace(snapshotId, PendingRead{done, std::move(givenUp), false});
        return done;
    }

    // The snapshot's SELECT, queued; given up unrun once givenUp is set, if there is one.
    // Called under the write lock.
    std::future<void> queueRead(unsigned long long snapshotId, std::shared_ptr<const std::atomic<bool>> givenUp)
    {
        std::shared_ptr<SnapshotRecordPool> pool = recordSetOf(snapshotId).get_allocator().pool();

        // One statement for every snapshot: prepared once per open file, not at each read.
        SqlQueryParameters parameters(snapshotId, 1);
        parameters.bind(SnapshotParameter, snapshotId);
        // Queuing only takes the worker's job mutex; the callbacks run later on the
        // database thread and take the lock themselves.
        return database->loadPrepared(
            snapshotSelectText, std::move(parameters),
            [this, snapshotId, generation = readGeneration(snapshotId), pool = std::move(pool)](const SqLiteRow& row) {
                readRow(snapshotId, generation, pool, row);
            },
            [this, snapshotId, generation = readGeneration(snapshotId)] { completeLoad(snapshotId, generation); },
            std::move(givenUp));
    }

    static bool isReady(const std::shared_future<void>& read)
    {
        return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    void ensureThatAllDataObjectHaveBeenLoadedForSnapshot(unsigned long long snapshotId)
    {
        if (isLoaded(snapshotId))
            return;
        try {
            loadSnapshotDataIfNotLoadedNoCatch(snapshotId).get();
        } catch (const std::exception& error) {
            logDatabaseError(QStringLiteral("in load all data for snapshot %1").arg(snapshotId),
                             QString::fromLatin1(error.what()));
        }
    }

    void appendDataItemToCache(unsigned long long snapshotId, const std::shared_ptr<SqlData>& record)
    {
        bool cached = false;
        cacheUnlessKnown(snapshotId, record, cached);
    }

    // Puts the record into the snapshot's cache unless a record with the same keys is there
    // already, and returns that one then (an empty pointer otherwise). cached tells whether
    // the record went in.
    std::shared_ptr<SqlData> cacheUnlessKnown(unsigned long long snapshotId, const std::shared_ptr<SqlData>& record,
                                              bool& cached)
    {
        cached = false;
        QWriteLocker locker(&lock);
        DataItemSet* set = nullptr;
        try {
            set = &recordSetOf(snapshotId);
        } catch (const std::bad_alloc&) {
            qCritical() << "Unable to append item for" << tableMapping.tableName.c_str()
                        << ". Can't insert cache item for snapshot" << snapshotId;
            return {};
        }
        Wrapper wrapper(record, tableMapping.objectComparer.get());
        if (std::shared_ptr<SqlData> known = cachedWithSameKeys(*set, wrapper))
            return known;
        cached = set->insert(std::move(wrapper)).second;
        return {};
    }

    void logDatabaseError(const QString context, const QString error) const
    {
        qWarning() << "DB ERROR" << context << " >>> Database reported error: " << error;
    }

    void insertDataItem(const std::shared_ptr<SqlData>& record)
    {
        database->execute(insertQueryId.load(), tableMapping.insertQueryBinder->bind(record));
    }

    // Hands the record set of every cached snapshot, loaded or still loading, to visit, under
    // the write lock so that no look-up or arriving row sees a set half changed. visit may
    // erase records and call their setters (neither takes this lock), nothing that waits for
    // the database thread.
    template <typename Visitor>
    void visitCachedSnapshots(Visitor&& visit)
    {
        QWriteLocker locker(&lock);
        for (auto& entry : dataItems)
            visit(entry.second);
    }

    // Takes the first cached record that matches out of every cached snapshot.
    template <typename Predicate>
    void eraseFirstCachedRecord(Predicate matches)
    {
        visitCachedSnapshots([&matches](DataItemSet& records) {
            for (auto element = records.begin(); element != records.end(); ++element) {
                if (element->item && matches(*element->item)) {
                    records.erase(element);
                    return;
                }
            }
        });
    }

private:
    static constexpr unsigned long long SessionSnapshotId = 0;
    static constexpr const char* SnapshotParameter = ":snapshotId";
    // A statement that reads nothing: a job that only waits for the jobs handed in before it.
    static constexpr const char* kNoRows = "SELECT 0 WHERE 0";
    // Snapshots whose records stay cached after they were read, however many others are
    // read after them: a few megabytes each.
    static constexpr std::size_t RecentlyReadKept = 8;
    static constexpr unsigned AnyGeneration = ~0u;

    // Snapshots one statement over many snapshots' rows names at the most: its text stays short.
    static constexpr std::size_t IdsPerStatement = 500;

    // "1, 2, 3", IdsPerStatement ids a list: the ids are numbers.
    static std::vector<std::string> idLists(const std::vector<unsigned long long>& snapshotIds)
    {
        std::vector<std::string> lists;
        for (std::size_t index = 0; index < snapshotIds.size(); ++index) {
            if (index % IdsPerStatement == 0)
                lists.emplace_back();
            else
                lists.back() += ", ";
            lists.back() += std::to_string(snapshotIds[index]);
        }
        return lists;
    }

    bool isLoaded(unsigned long long snapshotId) const
    {
        QReadLocker locker(&lock);
        return loadedSnapshots.count(snapshotId) != 0;
    }

    // Every property, without stopping early; true when any saved value moved.
    static bool saveAll(SqlData& record)
    {
        bool saved = false;
        for (ISqlProperty* property : record.properties())
            saved = property->save() || saved;
        return saved;
    }

    void attach(const std::shared_ptr<SqlData>& record)
    {
        record->reportChangesTo(static_cast<IDataChangeListener<SqlData>*>(this), record);
    }

    // The snapshot's record set, made with a pool of its own when it is new. Called under
    // the write lock.
    DataItemSet& recordSetOf(unsigned long long snapshotId)
    {
        const auto found = dataItems.find(snapshotId);
        if (found != dataItems.end())
            return found->second;
        SnapshotRecordAllocator<Wrapper> allocator(std::make_shared<SnapshotRecordPool>());
        return dataItems.try_emplace(snapshotId, allocator).first->second;
    }

    // On the database thread, one row of a snapshot's SELECT; the record is cut from the
    // pool of the snapshot's set as it was when the load was queued.
    void readRow(unsigned long long snapshotId, unsigned generation, const std::shared_ptr<SnapshotRecordPool>& pool,
                 const SqLiteRow& row)
    {
        std::shared_ptr<SqlData> record = tableMapping.createDataItem(row, pool);
        Wrapper wrapper(record, tableMapping.objectComparer.get());
        QWriteLocker locker(&lock);
        if (readGeneration(snapshotId) != generation)
            return;
        DataItemSet& set = recordSetOf(snapshotId);
        // A second load of the same snapshot brings the same rows: the cached record stays.
        // Of rows that share their keys (which the program never writes) the first one read
        // is the object's, whichever load brings it; the others are left unread. Each key
        // holds one entry, so a row costs the same however many rows share its keys.
        if (cachedWithSameKeys(set, wrapper))
            return;
        // Takes no lock of this repository.
        attach(record);
        set.insert(std::move(wrapper));
    }

    // The cached record with the same keys as the wrapped one, looked for in its bucket only.
    // Called under the lock.
    std::shared_ptr<SqlData> cachedWithSameKeys(const DataItemSet& set, const Wrapper& wrapper) const
    {
        if (set.bucket_count() == 0)
            return {};
        const std::size_t bucket = set.bucket(wrapper);
        for (auto element = set.begin(bucket); element != set.end(bucket); ++element) {
            if (element->hash == wrapper.hash && element->item
                && tableMapping.objectComparer->sameKeys(element->item, wrapper.item))
                return element->item;
        }
        return {};
    }

    // A read queued before the snapshot was forgotten brings what the file held before.
    // Called under the lock.
    unsigned readGeneration(unsigned long long snapshotId) const
    {
        const auto found = readGenerations.find(snapshotId);
        return found == readGenerations.end() ? 0 : found->second;
    }

    void completeLoad(unsigned long long snapshotId) { completeLoad(snapshotId, AnyGeneration); }

    void completeLoad(unsigned long long snapshotId, unsigned generation)
    {
        QWriteLocker locker(&lock);
        if (generation != AnyGeneration && readGeneration(snapshotId) != generation)
            return;
        loadedSnapshots.insert(snapshotId);
        pendingReads.erase(snapshotId);
        recentlyRead.erase(std::remove(recentlyRead.begin(), recentlyRead.end(), snapshotId), recentlyRead.end());
        recentlyRead.push_back(snapshotId);
        if (recentlyRead.size() > RecentlyReadKept)
            recentlyRead.erase(recentlyRead.begin());
    }

    ISessionDatabase* database;
    SqlTableMapping<SqlData, Entity> tableMapping;
    std::shared_ptr<IIdentityProvider> identityProvider;
    std::atomic<KestruneCore::ISnapshotChangeListerner*> snapshotChangeListener{nullptr};
    std::unordered_map<unsigned long long, DataItemSet> dataItems;
    std::unordered_set<unsigned long long> loadedSnapshots;
    // The snapshots read last, the newest at the back.
    std::vector<unsigned long long> recentlyRead;
    // A read ahead or for a recall, which a newer recall may give up while nothing else waits
    // for it.
    struct PendingRead
    {
        std::shared_future<void> done;
        std::shared_ptr<std::atomic<bool>> givenUp;
        // A look-up, an update or a pre-load waits for it: it is not given up.
        bool needed = false;
    };
    // The reads ahead and for a recall not yet ended, or ended without their records.
    std::unordered_map<unsigned long long, PendingRead> pendingReads;
    // How often each snapshot was forgotten (forgetSnapshotData).
    std::unordered_map<unsigned long long, unsigned> readGenerations;
    // Snapshots released so far: a look-up that raced a release reads again.
    std::atomic<unsigned> releases{0};
    std::atomic<QueryId> insertQueryId{QueryId()};
    std::atomic<QueryId> updateQueryId{QueryId()};
    std::atomic<bool> autosaveEnabled{false};
    const std::string snapshotFilter;
    // The SELECT of one snapshot's rows, its id a parameter.
    const std::string snapshotSelectText;
    mutable QReadWriteLock lock;
};

} // namespace Database
} // namespace Kestrune
