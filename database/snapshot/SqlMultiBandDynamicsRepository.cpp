/*
 * Limits the generic store to the multiband rows of the shared "Dynamics" table, and keeps a row
 * deleter for that kind in step with the database being opened and closed.
 */
#include "database/snapshot/SqlMultiBandDynamicsRepository.h"

#include "core/processing/IMultiBandDynamics.h"

#include <QString>

namespace KestruneDatabase {

namespace {
// With MultiBand stored as 0 this gives "AND dynamicsType = 0", a further condition to follow an
// existing one. It keeps keyed rows of the same snapshot out of this store.
std::string dynamicsTypeFilter()
{
    return QStringLiteral("AND dynamicsType = %1")
        .arg(static_cast<qlonglong>(KestruneCore::DynamicsType::MultiBand), 0, 10, QLatin1Char(' '))
        .toStdString();
}
} // namespace

SqlMultiBandDynamicsRepository::SqlMultiBandDynamicsRepository(
    Kestrune::Database::ISessionDatabase* database,
    std::shared_ptr<Kestrune::Database::IIdentityProvider> identityProvider)
    : SqlRepository(database, dynamicsTypeFilter(), std::move(identityProvider))
    , m_rowDeleter(database, KestruneCore::DynamicsType::MultiBand)
{
}

SqlMultiBandDynamicsRepository::~SqlMultiBandDynamicsRepository() = default;

// Clears the base class's records first, then removes the rows. The deleter was built for
// MultiBand, so the keyed store has to remove its own rows of the snapshot.
void SqlMultiBandDynamicsRepository::removeSnapshotData(unsigned long long snapshotId)
{
    SqlRepository::removeSnapshotData(snapshotId);
    m_rowDeleter.deleteSnapshotRows(snapshotId);
}

// Mode and enabled state are not read from the entity and stay at their defaults; a null entity
// gives an empty pointer.
std::shared_ptr<SqlMultiBandDynamicsData> SqlMultiBandDynamicsRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IMultiBandDynamics* dynamics) const
{
    if (!dynamics)
        return {};
    return std::make_shared<SqlMultiBandDynamicsData>(id, snapshotId, dynamics->channelNumber(),
                                                      dynamics->channelType(), KestruneCore::DynamicsType::MultiBand);
}

void SqlMultiBandDynamicsRepository::databaseOpen(Kestrune::Database::IQueryRepository* queries)
{
    SqlRepository::databaseOpen(queries);
    m_rowDeleter.registerStatement(queries);
}

// The delete statement is forgotten before the base class closes, the reverse of the order in
// databaseOpen.
void SqlMultiBandDynamicsRepository::databaseClosed()
{
    m_rowDeleter.forgetStatement();
    SqlRepository::databaseClosed();
}

} // namespace KestruneDatabase
