/*
 * Limits the generic store to the keyed rows of the shared "Dynamics" table and ties a row deleter
 * for the same kind to the database's opening and closing.
 */
#include "database/snapshot/SqlKeyedDynamicsRepository.h"

#include "core/processing/IKeyedDynamics.h"

#include <QString>

namespace KestruneDatabase {

namespace {
// Starts with AND because it is meant to extend an existing condition. With Keyed stored as 1, the
// result is "AND dynamicsType = 1"; without it, multiband rows would be taken for keyed ones.
std::string dynamicsTypeFilter()
{
    return QStringLiteral("AND dynamicsType = %1")
        .arg(static_cast<qlonglong>(KestruneCore::DynamicsType::Keyed), 0, 10, QLatin1Char(' '))
        .toStdString();
}
} // namespace

SqlKeyedDynamicsRepository::SqlKeyedDynamicsRepository(
    Kestrune::Database::ISessionDatabase* database,
    std::shared_ptr<Kestrune::Database::IIdentityProvider> identityProvider)
    : SqlRepository(database, dynamicsTypeFilter(), std::move(identityProvider))
    , m_rowDeleter(database, KestruneCore::DynamicsType::Keyed)
{
}

SqlKeyedDynamicsRepository::~SqlKeyedDynamicsRepository() = default;

// The qualified call runs the base version; an unqualified one would call this method again. The
// deleter's statement is registered in databaseOpen and dropped in databaseClosed, so call this
// between the two.
void SqlKeyedDynamicsRepository::removeSnapshotData(unsigned long long snapshotId)
{
    SqlRepository::removeSnapshotData(snapshotId);
    m_rowDeleter.deleteSnapshotRows(snapshotId);
}

std::shared_ptr<SqlKeyedDynamicsData> SqlKeyedDynamicsRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IKeyedDynamics* dynamics) const
{
    if (!dynamics)
        return {};
    return std::make_shared<SqlKeyedDynamicsData>(id, snapshotId, dynamics->channelNumber(), dynamics->channelType(),
                                                  KestruneCore::DynamicsType::Keyed);
}

void SqlKeyedDynamicsRepository::databaseOpen(Kestrune::Database::IQueryRepository* queries)
{
    SqlRepository::databaseOpen(queries);
    m_rowDeleter.registerStatement(queries);
}

// Undoes databaseOpen in reverse order, letting go of the delete statement before the base class
// closes.
void SqlKeyedDynamicsRepository::databaseClosed()
{
    m_rowDeleter.forgetStatement();
    SqlRepository::databaseClosed();
}

} // namespace KestruneDatabase
