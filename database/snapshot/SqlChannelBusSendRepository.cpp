/*
 * Builds the records of the bus sends and sets up the source of their ids. The stores of table
 * "Channel" are given a shared id provider, whereas this one creates its own, on the same database
 * pointer it passes to the base class.
 */
#include "database/snapshot/SqlChannelBusSendRepository.h"

#include "core/console/IChannelBusSend.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

namespace {
// Must equal the table name in SqlChannelBusSendData::createMappings, or the ids would be drawn
// for a different table than the rows use.
const char* const kTable = "ChannelBusSend";
} // namespace

SqlChannelBusSendRepository::SqlChannelBusSendRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(), std::make_shared<Kestrune::Database::IdentityProvider>(kTable, database))
{
}

SqlChannelBusSendRepository::~SqlChannelBusSendRepository() = default;

std::shared_ptr<SqlChannelBusSendData> SqlChannelBusSendRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IChannelBusSend* send) const
{
    // A null send gives an empty pointer; otherwise only the three keys are copied, not the send's
    // settings.
    if (!send)
        return {};
    return std::make_shared<SqlChannelBusSendData>(
        id, snapshotId, send->channelNumber(), send->channelType(), send->busId());
}

} // namespace KestruneDatabase
