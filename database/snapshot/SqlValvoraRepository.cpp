/*
 * Sets up the generic repository for tube blocks, with an id provider for their table, and makes
 * new records from live blocks.
 */
#include "database/snapshot/SqlValvoraRepository.h"

#include "core/processing/IValvora.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

// Takes the table name from the record's own mapping, so it is spelled out in createMappings
// alone.
SqlValvoraRepository::SqlValvoraRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(),
                    std::make_shared<Kestrune::Database::IdentityProvider>(SqlValvoraData::createMappings().tableName,
                                                                           database))
{
}

SqlValvoraRepository::~SqlValvoraRepository() = default;

std::shared_ptr<SqlValvoraData> SqlValvoraRepository::createDataItemFromEntity(unsigned long long id,
                                                                               unsigned long long snapshotId,
                                                                               KestruneCore::IValvora* valvora) const
{
    // Without a block there is no channel to key the record by, so the result is an empty pointer.
    if (!valvora)
        return {};
    // Copies the key only; drive, bias and enabled are not taken from the block here and stay at
    // their defaults.
    return std::make_shared<SqlValvoraData>(id, snapshotId, valvora->channelNumber(), valvora->channelType());
}

} // namespace KestruneDatabase
