#pragma once

#include "core/loading/IDynamicsProcessorData.h"
#include "database/snapshot/SqlDynamicsProcessorData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IDynamicsProcessor;
}

namespace KestruneDatabase {

// The per-snapshot store of the dynamics processors of both kinds of dynamics block, table
// "DynamicProcessor".
class SqlDynamicsProcessorDataRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IDynamicsProcessor, KestruneCore::IDynamicsProcessorData,
                                               SqlDynamicsProcessorData>
{
public:
    // The database must outlive the repository.
    explicit SqlDynamicsProcessorDataRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlDynamicsProcessorDataRepository() override;

protected:
    std::shared_ptr<SqlDynamicsProcessorData> createDataItemFromEntity(
        unsigned long long id, unsigned long long snapshotId,
        KestruneCore::IDynamicsProcessor* processor) const override;
};

} // namespace KestruneDatabase
