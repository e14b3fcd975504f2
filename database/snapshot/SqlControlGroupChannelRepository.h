#pragma once

#include "core/loading/IControlGroupChannelData.h"
#include "database/snapshot/SqlControlGroupChannelData.h"
#include "database/snapshot/SqlRepository.h"

#include <memory>

namespace KestruneCore {
class IControlGroupChannel;
}

namespace KestruneDatabase {

// The per-snapshot store of the control groups: the rows of table "Channel" with type 2.
class SqlControlGroupChannelRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IControlGroupChannel,
                                               KestruneCore::IControlGroupChannelData, SqlControlGroupChannelData>
{
public:
    // The database must outlive the repository; the provider hands out the ids of every
    // kind of "Channel" row.
    SqlControlGroupChannelRepository(Kestrune::Database::ISessionDatabase* database,
                                     std::shared_ptr<Kestrune::Database::IIdentityProvider> identityProvider);
    ~SqlControlGroupChannelRepository() override;

protected:
    // Keyed by the group's number; every control-group row has type 2.
    std::shared_ptr<SqlControlGroupChannelData> createDataItemFromEntity(
        unsigned long long id, unsigned long long snapshotId, KestruneCore::IControlGroupChannel* group) const override;
};

} // namespace KestruneDatabase
