/*
 * Lets the base repository store channel equalisers by giving it an id provider for their table
 * and a factory that builds a row from a live equaliser.
 */
#include "database/snapshot/SqlEqualiserRepository.h"

#include "core/processing/IEqualiser.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

namespace {
// Has to match the table name in SqlEqualiserData::createMappings, or the ids would be drawn for a
// different table.
const char* const kTable = "Equaliser";
} // namespace

SqlEqualiserRepository::SqlEqualiserRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(), std::make_shared<Kestrune::Database::IdentityProvider>(kTable, database))
{
}

SqlEqualiserRepository::~SqlEqualiserRepository() = default;

std::shared_ptr<SqlEqualiserData> SqlEqualiserRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IEqualiser* equaliser) const
{
    if (!equaliser)
        return {};
    return std::make_shared<SqlEqualiserData>(id, snapshotId, equaliser->channelNumber(), equaliser->channelType());
}

} // namespace KestruneDatabase
