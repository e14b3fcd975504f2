/*
 * Gives the generic snapshot store what is particular to outputs: the ids of their table and the
 * making of a record from a live output's keys.
 */
#include "database/snapshot/SqlOutputRepository.h"

#include "core/processing/IOutput.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

// The base's arguments are evaluated before its own mapping exists, so the table name comes from a
// mapping built just for this.
SqlOutputRepository::SqlOutputRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(),
                    std::make_shared<Kestrune::Database::IdentityProvider>(SqlOutputData::createMappings().tableName,
                                                                           database))
{
}

SqlOutputRepository::~SqlOutputRepository() = default;

std::shared_ptr<SqlOutputData> SqlOutputRepository::createDataItemFromEntity(unsigned long long id,
                                                                             unsigned long long snapshotId,
                                                                             KestruneCore::IOutput* output) const
{
    // An empty result makes createDataItem stop before it caches or inserts anything.
    if (!output)
        return {};
    return std::make_shared<SqlOutputData>(id, snapshotId, output->channelNumber(), output->channelType());
}

} // namespace KestruneDatabase
