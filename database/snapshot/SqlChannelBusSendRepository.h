#pragma once

#include "core/loading/IChannelBusSendData.h"
#include "database/snapshot/SqlChannelBusSendData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IChannelBusSend;
}

namespace KestruneDatabase {

// The per-snapshot store of the channels' sends to the buses, table "ChannelBusSend".
class SqlChannelBusSendRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IChannelBusSend,
                                               KestruneCore::IChannelBusSendData, SqlChannelBusSendData>
{
public:
    // The database must outlive the repository.
    explicit SqlChannelBusSendRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlChannelBusSendRepository() override;

protected:
    std::shared_ptr<SqlChannelBusSendData> createDataItemFromEntity(
        unsigned long long id, unsigned long long snapshotId, KestruneCore::IChannelBusSend* send) const override;
};

} // namespace KestruneDatabase
