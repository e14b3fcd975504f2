#pragma once

#include "core/loading/IGraphicEqualiserBandData.h"
#include "database/snapshot/SqlGraphicEqualiserBandData.h"
#include "database/snapshot/SqlRepository.h"

namespace Kestrune::Core {
class IGraphicEqualiserBand;
}

namespace KestruneDatabase {

// The per-snapshot store of the graphic equalisers' band gains, table "GraphicEqualiserBand".
class SqlGraphicEqualiserBandRepository
    : public Kestrune::Database::SqlRepository<Kestrune::Core::IGraphicEqualiserBand,
                                               KestruneCore::IGraphicEqualiserBandData, SqlGraphicEqualiserBandData>
{
public:
    // The database must outlive the repository.
    explicit SqlGraphicEqualiserBandRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlGraphicEqualiserBandRepository() override;

protected:
    std::shared_ptr<SqlGraphicEqualiserBandData> createDataItemFromEntity(
        unsigned long long id, unsigned long long snapshotId,
        Kestrune::Core::IGraphicEqualiserBand* band) const override;
};

} // namespace KestruneDatabase
