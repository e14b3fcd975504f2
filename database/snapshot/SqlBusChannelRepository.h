#pragma once

#include "core/loading/IBusChannelData.h"
#include "database/snapshot/SqlBusChannelData.h"
#include "database/snapshot/SqlRepository.h"

#include <memory>

namespace KestruneCore {
class IBusChannel;
}

namespace KestruneDatabase {

// The per-snapshot store of the buses, the master and the matrix outputs: the rows of table
// "Channel" with type 1, 3 or 4.
class SqlBusChannelRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IBusChannel, KestruneCore::IBusChannelData,
                                               SqlBusChannelData>
{
public:
    // The database must outlive the repository; the provider hands out the ids of every
    // kind of "Channel" row.
    SqlBusChannelRepository(Kestrune::Database::ISessionDatabase* database,
                            std::shared_ptr<Kestrune::Database::IIdentityProvider> identityProvider);
    ~SqlBusChannelRepository() override;

protected:
    // Keyed by the channel's number and its own type (bus, master or matrix).
    std::shared_ptr<SqlBusChannelData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                                KestruneCore::IBusChannel* channel) const override;
};

} // namespace KestruneDatabase
