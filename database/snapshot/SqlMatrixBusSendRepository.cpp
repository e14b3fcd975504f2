/*
 * Sets up the store for matrix bus sends and builds a new SqlMatrixBusSendData from an
 * IMatrixBusSend.
 */
#include "database/snapshot/SqlMatrixBusSendRepository.h"

#include "core/console/IMatrixBusSend.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

// Reading the table name from the mapping keeps the identity provider on the same table as the
// records.
SqlMatrixBusSendRepository::SqlMatrixBusSendRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(),
                    std::make_shared<Kestrune::Database::IdentityProvider>(SqlMatrixBusSendData::createMappings()
                                                                               .tableName,
                                                                           database))
{
}

SqlMatrixBusSendRepository::~SqlMatrixBusSendRepository() = default;

// Passes input number before bus id, as the constructor expects. Enabled and gain are not copied
// from the send, and a null send gives an empty pointer.
std::shared_ptr<SqlMatrixBusSendData> SqlMatrixBusSendRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IMatrixBusSend* send) const
{
    if (!send)
        return {};
    return std::make_shared<SqlMatrixBusSendData>(id, snapshotId, send->matrixInputNumber(), send->busId());
}

} // namespace KestruneDatabase
