#pragma once

#include "core/loading/IMatrixBusSendData.h"
#include "database/snapshot/SqlMatrixBusSendData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IMatrixBusSend;
}

namespace KestruneDatabase {

// The per-snapshot store of the matrix bus sends, table "MatrixBusSend".
class SqlMatrixBusSendRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IMatrixBusSend, KestruneCore::IMatrixBusSendData,
                                               SqlMatrixBusSendData>
{
public:
    // The database must outlive the repository.
    explicit SqlMatrixBusSendRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlMatrixBusSendRepository() override;

protected:
    std::shared_ptr<SqlMatrixBusSendData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                                   KestruneCore::IMatrixBusSend* send) const override;
};

} // namespace KestruneDatabase
