#pragma once

#include "core/loading/IInsertData.h"
#include "database/snapshot/SqlInsertData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IInsert;
}

namespace KestruneDatabase {

// The per-snapshot store of the channels' insert points, table "InsertData".
class SqlInsertRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IInsert, KestruneCore::IInsertData, SqlInsertData>
{
public:
    // The database must outlive the repository.
    explicit SqlInsertRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlInsertRepository() override;

protected:
    std::shared_ptr<SqlInsertData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                            KestruneCore::IInsert* insert) const override;
};

} // namespace KestruneDatabase
