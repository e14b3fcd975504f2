#pragma once

#include "core/loading/IEqualiserData.h"
#include "database/snapshot/SqlEqualiserData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IEqualiser;
}

namespace KestruneDatabase {

// The per-snapshot store of the channel equalisers' on/off state, table "Equaliser".
class SqlEqualiserRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IEqualiser, KestruneCore::IEqualiserData, SqlEqualiserData>
{
public:
    // The database must outlive the repository.
    explicit SqlEqualiserRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlEqualiserRepository() override;

protected:
    std::shared_ptr<SqlEqualiserData> createDataItemFromEntity(
        unsigned long long id, unsigned long long snapshotId, KestruneCore::IEqualiser* equaliser) const override;
};

} // namespace KestruneDatabase
