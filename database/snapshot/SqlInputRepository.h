#pragma once

#include "core/loading/IInputData.h"
#include "database/snapshot/SqlInputData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IInput;
}

namespace KestruneDatabase {

// The per-snapshot store of the channels' input stages, table "Input".
class SqlInputRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IInput, KestruneCore::IInputData, SqlInputData>
{
public:
    // The database must outlive the repository.
    explicit SqlInputRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlInputRepository() override;

protected:
    std::shared_ptr<SqlInputData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                           KestruneCore::IInput* input) const override;
};

} // namespace KestruneDatabase
