/*
 * Gives the generic snapshot store the id source of table "Pan" and makes new records from live
 * panners, copying their keys but none of their values.
 */
#include "database/snapshot/SqlPanRepository.h"

#include "core/processing/IPanner.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

namespace {
// Must stay equal to the name in SqlPanData::createMappings, or ids would be drawn for another
// table than the rows go to.
const char* const kTable = "Pan";
} // namespace

SqlPanRepository::SqlPanRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(), std::make_shared<Kestrune::Database::IdentityProvider>(kTable, database))
{
}

SqlPanRepository::~SqlPanRepository() = default;

std::shared_ptr<SqlPanData> SqlPanRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, Kestrune::Core::IPanner* panner) const
{
    if (!panner)
        return {};
    return std::make_shared<SqlPanData>(
        id, snapshotId, panner->channelNumber(), panner->channelType(), panner->parentId(), panner->panType());
}

} // namespace KestruneDatabase
