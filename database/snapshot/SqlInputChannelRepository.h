#pragma once

#include "core/loading/IInputChannelData.h"
#include "database/snapshot/SqlInputChannelData.h"
#include "database/snapshot/SqlRepository.h"

#include <memory>

namespace KestruneCore {
class IInputChannel;
}

namespace KestruneDatabase {

// The per-snapshot store of the input channels: the rows of table "Channel" with type 0.
class SqlInputChannelRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IInputChannel, KestruneCore::IInputChannelData,
                                               SqlInputChannelData>
{
public:
    // The database must outlive the repository; the provider hands out the ids of every
    // kind of "Channel" row.
    SqlInputChannelRepository(Kestrune::Database::ISessionDatabase* database,
                              std::shared_ptr<Kestrune::Database::IIdentityProvider> identityProvider);
    ~SqlInputChannelRepository() override;

protected:
    // Keyed by the channel's number; every input row has type 0, whatever the object says.
    std::shared_ptr<SqlInputChannelData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                                  KestruneCore::IInputChannel* channel) const override;
};

} // namespace KestruneDatabase
