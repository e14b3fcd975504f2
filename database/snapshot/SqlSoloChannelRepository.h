#pragma once

#include "core/loading/ISoloChannelData.h"
#include "database/snapshot/SqlRepository.h"
#include "database/snapshot/SqlSoloChannelData.h"

#include <memory>

namespace KestruneCore {
class ISoloChannel;
}

namespace KestruneDatabase {

// The store of the solo channels: the rows of table "Channel" with type 5. Its only user
// is the solo channels' loader, which asks for the session-level records of snapshot 0;
// it takes no part in snapshot saves, recalls or autosave.
class SqlSoloChannelRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::ISoloChannel, KestruneCore::ISoloChannelData,
                                               SqlSoloChannelData>
{
public:
    // The database must outlive the repository; the provider hands out the ids of every
    // kind of "Channel" row.
    SqlSoloChannelRepository(Kestrune::Database::ISessionDatabase* database,
                             std::shared_ptr<Kestrune::Database::IIdentityProvider> identityProvider);
    ~SqlSoloChannelRepository() override;

protected:
    // Keyed by the channel's number; every solo row has type 5.
    std::shared_ptr<SqlSoloChannelData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                                 KestruneCore::ISoloChannel* channel) const override;
};

} // namespace KestruneDatabase
