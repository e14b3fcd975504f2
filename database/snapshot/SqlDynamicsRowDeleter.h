#pragma once

#include "core/processing/DynamicsType.h"
#include "database/sqlite/QueryId.h"

#include <atomic>

namespace Kestrune::Database {
class IQueryRepository;
class ISessionDatabase;
} // namespace Kestrune::Database

namespace KestruneDatabase {

// Deletes one kind of "Dynamics" row of a deleted snapshot. Nothing else removes them: the
// table has no foreign key to its snapshot, and a snapshot created later under the same id
// would otherwise take the old rows for its own.
class SqlDynamicsRowDeleter
{
public:
    static constexpr const char* DeleteText
        = "DELETE FROM Dynamics WHERE snapshotId = :snapshotId AND dynamicsType = :dynamicsType";

    // The database must outlive the deleter.
    SqlDynamicsRowDeleter(Kestrune::Database::ISessionDatabase* database, KestruneCore::DynamicsType dynamicsType);

    // On the database thread, whenever a file has been opened.
    void registerStatement(Kestrune::Database::IQueryRepository* queries);
    void forgetStatement();
    // Queues the DELETE of the snapshot's rows of this kind.
    void deleteSnapshotRows(unsigned long long snapshotId);

private:
    Kestrune::Database::ISessionDatabase* m_database;
    const KestruneCore::DynamicsType m_dynamicsType;
    std::atomic<Kestrune::Database::QueryId> m_deleteQueryId{Kestrune::Database::QueryId()};
};

} // namespace KestruneDatabase
