/*
 * Builds rows for live graphic equaliser bands and gives the base repository an id provider for
 * their table, with an empty row filter.
 */
#include "database/snapshot/SqlGraphicEqualiserBandRepository.h"

#include "core/processing/IGraphicEqualiserBand.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

namespace {
const char* const kTable = "GraphicEqualiserBand";
} // namespace

SqlGraphicEqualiserBandRepository::SqlGraphicEqualiserBandRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(), std::make_shared<Kestrune::Database::IdentityProvider>(kTable, database))
{
}

SqlGraphicEqualiserBandRepository::~SqlGraphicEqualiserBandRepository() = default;

std::shared_ptr<SqlGraphicEqualiserBandData> SqlGraphicEqualiserBandRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, Kestrune::Core::IGraphicEqualiserBand* band) const
{
    if (!band)
        return {};
    // For band 15 of equaliser 2, with id 42 and snapshot 3, the row is built from (42, 3, 2, 15)
    // and its gain is still 0.0 at this point.
    return std::make_shared<SqlGraphicEqualiserBandData>(id, snapshotId, band->equaliserNumber(), band->number());
}

} // namespace KestruneDatabase
