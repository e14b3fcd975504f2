#pragma once

#include "core/loading/IValvoraData.h"
#include "database/snapshot/SqlValvoraData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IValvora;
}

namespace KestruneDatabase {

// The per-snapshot store of the channels' tube blocks, table "Valvora".
class SqlValvoraRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IValvora, KestruneCore::IValvoraData, SqlValvoraData>
{
public:
    // The database must outlive the repository.
    explicit SqlValvoraRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlValvoraRepository() override;

protected:
    std::shared_ptr<SqlValvoraData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                             KestruneCore::IValvora* valvora) const override;
};

} // namespace KestruneDatabase
