/*
 * Deletes one snapshot's rows of one dynamics type through a registered statement whose id is kept
 * in an atomic. registerStatement has to run before deleteSnapshotRows, and again after
 * forgetStatement, which puts a default QueryId back.
 */
#include "database/snapshot/SqlDynamicsRowDeleter.h"

#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/ISessionDatabase.h"
#include "database/sqlite/QueryType.h"
#include "database/sqlite/SqlQueryParameters.h"

namespace KestruneDatabase {

namespace {
// DeleteText has two placeholders, :snapshotId and :dynamicsType; a third would need this raised
// along with another bind.
constexpr size_t kDeleteParameters = 2;
} // namespace

SqlDynamicsRowDeleter::SqlDynamicsRowDeleter(Kestrune::Database::ISessionDatabase* database,
                                             KestruneCore::DynamicsType dynamicsType)
    : m_database(database)
    , m_dynamicsType(dynamicsType)
{
}

void SqlDynamicsRowDeleter::registerStatement(Kestrune::Database::IQueryRepository* queries)
{
    m_deleteQueryId.store(queries->registerQuery(Kestrune::Database::QueryType::Delete, DeleteText));
}

void SqlDynamicsRowDeleter::forgetStatement()
{
    m_deleteQueryId.store(Kestrune::Database::QueryId());
}

void SqlDynamicsRowDeleter::deleteSnapshotRows(unsigned long long snapshotId)
{
    // snapshotId is used twice: here and as a bound value.
    Kestrune::Database::SqlQueryParameters parameters(snapshotId, kDeleteParameters);
    parameters.bind<unsigned long long>(":snapshotId", snapshotId);
    parameters.bind<KestruneCore::DynamicsType>(":dynamicsType", m_dynamicsType);
    m_database->execute(m_deleteQueryId.load(), std::move(parameters));
}

} // namespace KestruneDatabase
