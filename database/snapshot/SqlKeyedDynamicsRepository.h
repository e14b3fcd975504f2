#pragma once

#include "core/loading/IKeyedDynamicsData.h"
#include "database/snapshot/SqlDynamicsRowDeleter.h"
#include "database/snapshot/SqlKeyedDynamicsData.h"
#include "database/snapshot/SqlRepository.h"

#include <memory>

namespace KestruneCore {
class IKeyedDynamics;
}

namespace KestruneDatabase {

// The per-snapshot store of the channels' keyed dynamics: the rows of table "Dynamics" with
// dynamics type 1. Its ids come from the provider it shares with the multiband store.
class SqlKeyedDynamicsRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IKeyedDynamics, KestruneCore::IKeyedDynamicsData,
                                               SqlKeyedDynamicsData>
{
public:
    // The database must outlive the repository; the provider hands out the ids of both kinds
    // of "Dynamics" row.
    SqlKeyedDynamicsRepository(Kestrune::Database::ISessionDatabase* database,
                               std::shared_ptr<Kestrune::Database::IIdentityProvider> identityProvider);
    ~SqlKeyedDynamicsRepository() override;

    // Besides forgetting the cached records, deletes the snapshot's rows of this kind from the
    // file: called only when the snapshot itself is deleted.
    void removeSnapshotData(unsigned long long snapshotId) override;

protected:
    std::shared_ptr<SqlKeyedDynamicsData> createDataItemFromEntity(
        unsigned long long id, unsigned long long snapshotId, KestruneCore::IKeyedDynamics* dynamics) const override;
    void databaseOpen(Kestrune::Database::IQueryRepository* queries) override;
    void databaseClosed() override;

private:
    SqlDynamicsRowDeleter m_rowDeleter;
};

} // namespace KestruneDatabase
