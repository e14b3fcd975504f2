/*
 * Gives the generic snapshot store the id source for passband rows and the way to make a record
 * from a live passband's three keys.
 */
#include "database/snapshot/SqlPassbandRepository.h"

#include "core/processing/IPassband.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

// The table name is taken from a temporary mapping, since the base class has not built its own
// when these arguments are evaluated.
SqlPassbandRepository::SqlPassbandRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(),
                    std::make_shared<Kestrune::Database::IdentityProvider>(SqlPassbandData::createMappings().tableName,
                                                                           database))
{
}

SqlPassbandRepository::~SqlPassbandRepository() = default;

std::shared_ptr<SqlPassbandData> SqlPassbandRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IPassband* passband) const
{
    // No passband, no record: the caller then returns empty and writes no row.
    if (!passband)
        return {};
    return std::make_shared<SqlPassbandData>(id, snapshotId, passband->channelNumber(), passband->channelType(),
                                             passband->type());
}

} // namespace KestruneDatabase
