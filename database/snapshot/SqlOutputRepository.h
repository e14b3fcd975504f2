#pragma once

#include "core/loading/IOutputData.h"
#include "database/snapshot/SqlOutputData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IOutput;
}

namespace KestruneDatabase {

// The per-snapshot store of the channels' output stages, table "Output".
class SqlOutputRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IOutput, KestruneCore::IOutputData, SqlOutputData>
{
public:
    // The database must outlive the repository.
    explicit SqlOutputRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlOutputRepository() override;

protected:
    std::shared_ptr<SqlOutputData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                            KestruneCore::IOutput* output) const override;
};

} // namespace KestruneDatabase
