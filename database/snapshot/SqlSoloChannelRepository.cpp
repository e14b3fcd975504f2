/*
 * Narrows the generic repository to the solo rows of a shared table and makes new records for live
 * solo channels.
 */
#include "database/snapshot/SqlSoloChannelRepository.h"

#include "core/console/ISoloChannel.h"

#include <QString>

namespace KestruneDatabase {

namespace {
// With Solo as 5 this gives "AND type = 5". The leading AND means the text can only extend a
// condition that is already there.
std::string soloFilter()
{
    return QStringLiteral("AND type = %1")
        .arg(static_cast<qlonglong>(KestruneCore::ChannelType::Solo), 0, 10, QLatin1Char(' '))
        .toStdString();
}
} // namespace

SqlSoloChannelRepository::SqlSoloChannelRepository(
    Kestrune::Database::ISessionDatabase* database,
    std::shared_ptr<Kestrune::Database::IIdentityProvider> identityProvider)
    : SqlRepository(database, soloFilter(), std::move(identityProvider))
{
}

SqlSoloChannelRepository::~SqlSoloChannelRepository() = default;

std::shared_ptr<SqlSoloChannelData> SqlSoloChannelRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::ISoloChannel* channel) const
{
    if (!channel)
        return {};
    // Reads the number through the same base class function that the mapping names for its key
    // column, so the new record and the comparison use one source.
    const quint16 channelNumber = static_cast<const Kestrune::Core::IControlGroupMember*>(channel)->channelNumber();
    return std::make_shared<SqlSoloChannelData>(id, snapshotId, channelNumber, KestruneCore::ChannelType::Solo);
}

} // namespace KestruneDatabase
