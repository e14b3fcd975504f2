#pragma once

#include "core/loading/IPassbandData.h"
#include "database/snapshot/SqlPassbandData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IPassband;
}

namespace KestruneDatabase {

// The per-snapshot store of the channels' filter pairs, table "Passband".
class SqlPassbandRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IPassband, KestruneCore::IPassbandData, SqlPassbandData>
{
public:
    // The database must outlive the repository.
    explicit SqlPassbandRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlPassbandRepository() override;

protected:
    std::shared_ptr<SqlPassbandData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                              KestruneCore::IPassband* passband) const override;
};

} // namespace KestruneDatabase
