#pragma once

#include "core/loading/IEqualiserBandData.h"
#include "database/snapshot/SqlEqualiserBandData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IEqualiserBand;
}

namespace KestruneDatabase {

// The per-snapshot store of the channel equalisers' bands, table "EqualiserBand".
class SqlEqualiserBandRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IEqualiserBand,
                                               Kestrune::Core::IEqualiserBandData, SqlEqualiserBandData>
{
public:
    // The database must outlive the repository.
    explicit SqlEqualiserBandRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlEqualiserBandRepository() override;

protected:
    std::shared_ptr<SqlEqualiserBandData> createDataItemFromEntity(
        unsigned long long id, unsigned long long snapshotId, KestruneCore::IEqualiserBand* band) const override;
};

} // namespace KestruneDatabase
