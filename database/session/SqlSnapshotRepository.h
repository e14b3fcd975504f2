/*
 * Declares the cache and writer for table Snapshot. The first use reads the table into
 * m_snapshots, later calls work on that list, and clearCache() empties it so that the next call
 * reads again. m_mutex guards the list and m_loaded together.
 */
#pragma once

#include "core/session/ISnapshotRepository.h"
#include "database/session/SessionTableRepository.h"

#include <QMutex>

namespace KestruneDatabase {

class SqlSnapshotData;

// Table Snapshot: the ordinary snapshots of the session and the two reserved records.
class SqlSnapshotRepository : public Kestrune::Database::SessionTableRepository, public KestruneCore::ISnapshotRepository
{
public:
    SqlSnapshotRepository(Kestrune::Database::ISessionDatabase* database,
                          std::unique_ptr<Kestrune::Database::IIdentityProvider> identities);
    ~SqlSnapshotRepository() override;

    void ensureCrashRecoverySnapshotExists() override;
    void ensureSessionSnapshotExists() override;
    // Leaves out the two reserved records. The pointers are weak and expire after deleteSnapshot()
    // or clearCache() unless locked elsewhere.
    std::vector<std::weak_ptr<KestruneCore::ISnapshotData>> loadAllSnapshots() override;
    std::weak_ptr<KestruneCore::ISnapshotData> createSnapshotData(int number,
                                                                  KestruneCore::ISnapshotDataProvider* provider) override;
    void deleteSnapshot(quint64 id) override;

protected:
    void registerStatements(Kestrune::Database::IQueryRepository* queries) override;
    void clearCache() override;

private:
    void ensureLoaded();
    void ensureReservedSnapshotExists(quint64 id, quint16 number);
    // Holds the record, has its changes written and queues its INSERT.
    void store(const std::shared_ptr<SqlSnapshotData>& data);

    mutable QMutex m_mutex;
    // Changes under the same lock as the list, so an empty list with true here means an empty
    // table, not an unread one.
    bool m_loaded = false;
    std::vector<std::shared_ptr<SqlSnapshotData>> m_snapshots;
    std::atomic<quint64> m_insert{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_update{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_delete{Kestrune::Database::QueryId::None};
};

} // namespace KestruneDatabase
