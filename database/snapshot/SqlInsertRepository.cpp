/*
 * Sets up the store for insert rows and builds a new SqlInsertData from an IInsert.
 */
#include "database/snapshot/SqlInsertRepository.h"

#include "core/processing/IInsert.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

// The table name is taken from the mapping, so the identity provider follows the name given in
// createMappings without a second copy of it here.
SqlInsertRepository::SqlInsertRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(),
                    std::make_shared<Kestrune::Database::IdentityProvider>(SqlInsertData::createMappings().tableName,
                                                                           database))
{
}

SqlInsertRepository::~SqlInsertRepository() = default;

// Copies the three keys that identify the insert; its enabled flag and trims are not read here and
// stay at their defaults. A null insert gives an empty pointer.
std::shared_ptr<SqlInsertData> SqlInsertRepository::createDataItemFromEntity(unsigned long long id,
                                                                             unsigned long long snapshotId,
                                                                             KestruneCore::IInsert* insert) const
{
    if (!insert)
        return {};
    return std::make_shared<SqlInsertData>(id, snapshotId, insert->channelNumber(), insert->channelType(),
                                           insert->insertType());
}

} // namespace KestruneDatabase
