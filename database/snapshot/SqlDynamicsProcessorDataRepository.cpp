/*
 * Turns a live dynamics processor into a new row object of one snapshot, copying just the values
 * that identify it, and leaves the rest of the work to the SqlRepository base.
 */
#include "database/snapshot/SqlDynamicsProcessorDataRepository.h"

#include "core/processing/IDynamicsProcessor.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

// The table name is taken from the mapping rather than repeated here, so a rename in
// createMappings also reaches the identity provider.
SqlDynamicsProcessorDataRepository::SqlDynamicsProcessorDataRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(),
                    std::make_shared<Kestrune::Database::IdentityProvider>(SqlDynamicsProcessorData::createMappings()
                                                                               .tableName,
                                                                           database))
{
}

SqlDynamicsProcessorDataRepository::~SqlDynamicsProcessorDataRepository() = default;

std::shared_ptr<SqlDynamicsProcessorData> SqlDynamicsProcessorDataRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IDynamicsProcessor* processor) const
{
    // A null processor yields an empty pointer instead of a row.
    if (!processor)
        return {};
    return std::make_shared<SqlDynamicsProcessorData>(id, snapshotId, processor->channelNumber(),
                                                      processor->channelType(), processor->dynamicsType(),
                                                      processor->processorNumber());
}

} // namespace KestruneDatabase
