/*
 * Connects live graphic equalisers to the base repository by providing their id source and a
 * function that creates rows from them.
 */
#include "database/snapshot/SqlGraphicEqualiserRepository.h"

#include "core/processing/IGraphicEqualiser.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

// The table name comes from the row's own mapping instead of a separate constant, so renaming the
// table in createMappings carries over to the id provider.
SqlGraphicEqualiserRepository::SqlGraphicEqualiserRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(),
                    std::make_shared<Kestrune::Database::IdentityProvider>(SqlGraphicEqualiserData::createMappings()
                                                                               .tableName,
                                                                           database))
{
}

SqlGraphicEqualiserRepository::~SqlGraphicEqualiserRepository() = default;

std::shared_ptr<SqlGraphicEqualiserData> SqlGraphicEqualiserRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IGraphicEqualiser* equaliser) const
{
    if (!equaliser)
        return {};
    return std::make_shared<SqlGraphicEqualiserData>(id, snapshotId, equaliser->equaliserNumber());
}

} // namespace KestruneDatabase
