/*
 * Narrows table "Channel" to the bus, master and matrix rows and builds the records for them. The
 * constructor hands the base class a filter on the type column, and createDataItemFromEntity turns
 * a live channel into a record under the ids its caller supplies.
 */
#include "database/snapshot/SqlBusChannelRepository.h"

#include "core/console/IBusChannel.h"

#include <QString>

namespace KestruneDatabase {

namespace {
std::string busFilter()
{
    // The field width is 0, so the fill character never appears: types 1, 3 and 4 give "AND type
    // IN (1, 3, 4)". The leading AND means the text can only follow another condition.
    const QLatin1Char fill(' ');
    return QStringLiteral("AND type IN (%1, %2, %3)")
        .arg(static_cast<qlonglong>(KestruneCore::ChannelType::Bus), 0, 10, fill)
        .arg(static_cast<qlonglong>(KestruneCore::ChannelType::Master), 0, 10, fill)
        .arg(static_cast<qlonglong>(KestruneCore::ChannelType::Matrix), 0, 10, fill)
        .toStdString();
}
} // namespace

SqlBusChannelRepository::SqlBusChannelRepository(
    Kestrune::Database::ISessionDatabase* database,
    std::shared_ptr<Kestrune::Database::IIdentityProvider> identityProvider)
    : SqlRepository(database, busFilter(), std::move(identityProvider))
{
}

SqlBusChannelRepository::~SqlBusChannelRepository() = default;

std::shared_ptr<SqlBusChannelData> SqlBusChannelRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IBusChannel* channel) const
{
    if (!channel)
        return {};
    // The type is read from the channel and not fixed, because this store covers more than one
    // type.
    const auto* member = static_cast<const Kestrune::Core::IControlGroupMember*>(channel);
    const quint16 channelNumber = member->channelNumber();
    const KestruneCore::ChannelType channelType = member->channelType();
    return std::make_shared<SqlBusChannelData>(id, snapshotId, channelNumber, channelType);
}

} // namespace KestruneDatabase
