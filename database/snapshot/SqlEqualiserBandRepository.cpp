/*
 * Turns live equaliser bands into snapshot rows for the base repository, which gets an empty
 * filter and an id provider made for the same table and database.
 */
#include "database/snapshot/SqlEqualiserBandRepository.h"

#include "core/processing/IEqualiserBand.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

namespace {
const char* const kTable = "EqualiserBand";
} // namespace

SqlEqualiserBandRepository::SqlEqualiserBandRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(), std::make_shared<Kestrune::Database::IdentityProvider>(kTable, database))
{
}

SqlEqualiserBandRepository::~SqlEqualiserBandRepository() = default;

// A null band gives an empty pointer, so a caller has to test the result before using it.
std::shared_ptr<SqlEqualiserBandData> SqlEqualiserBandRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IEqualiserBand* band) const
{
    if (!band)
        return {};
    return std::make_shared<SqlEqualiserBandData>(
        id, snapshotId, band->channelNumber(), band->channelType(), band->bandNumber());
}

} // namespace KestruneDatabase
