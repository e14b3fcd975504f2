#pragma once

#include "core/loading/IMultiBandDynamicsData.h"
#include "database/snapshot/SqlDynamicsRowDeleter.h"
#include "database/snapshot/SqlMultiBandDynamicsData.h"
#include "database/snapshot/SqlRepository.h"

#include <memory>

namespace KestruneCore {
class IMultiBandDynamics;
}

namespace KestruneDatabase {

// The per-snapshot store of the channels' multiband dynamics: the rows of table "Dynamics"
// with dynamics type 0. Its ids come from the provider it shares with the keyed store.
class SqlMultiBandDynamicsRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IMultiBandDynamics, KestruneCore::IMultiBandDynamicsData,
                                               SqlMultiBandDynamicsData>
{
public:
    // The database must outlive the repository; the provider hands out the ids of both kinds
    // of "Dynamics" row.
    SqlMultiBandDynamicsRepository(Kestrune::Database::ISessionDatabase* database,
                                   std::shared_ptr<Kestrune::Database::IIdentityProvider> identityProvider);
    ~SqlMultiBandDynamicsRepository() override;

    // Besides forgetting the cached records, deletes the snapshot's rows of this kind from the
    // file: called only when the snapshot itself is deleted.
    void removeSnapshotData(unsigned long long snapshotId) override;

protected:
    std::shared_ptr<SqlMultiBandDynamicsData> createDataItemFromEntity(
        unsigned long long id, unsigned long long snapshotId,
        KestruneCore::IMultiBandDynamics* dynamics) const override;
    void databaseOpen(Kestrune::Database::IQueryRepository* queries) override;
    void databaseClosed() override;

private:
    SqlDynamicsRowDeleter m_rowDeleter;
};

} // namespace KestruneDatabase
