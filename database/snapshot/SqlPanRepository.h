#pragma once

#include "core/loading/IPanData.h"
#include "database/snapshot/SqlPanData.h"
#include "database/snapshot/SqlRepository.h"

namespace Kestrune::Core {
class IPanner;
}

namespace KestruneDatabase {

// The per-snapshot store of the panners of channels and of their bus sends, table "Pan".
class SqlPanRepository
    : public Kestrune::Database::SqlRepository<Kestrune::Core::IPanner, KestruneCore::IPanData, SqlPanData>
{
public:
    // The database must outlive the repository.
    explicit SqlPanRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlPanRepository() override;

protected:
    std::shared_ptr<SqlPanData> createDataItemFromEntity(
        unsigned long long id, unsigned long long snapshotId, Kestrune::Core::IPanner* panner) const override;
};

} // namespace KestruneDatabase
