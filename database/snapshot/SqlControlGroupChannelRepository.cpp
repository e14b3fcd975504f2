/*
 * Restricts table "Channel" to the control groups and builds their records. The filter made here
 * and the type written by createDataItemFromEntity use the same constant, so a record built here
 * falls within the rows this store selects.
 */
#include "database/snapshot/SqlControlGroupChannelRepository.h"

#include "core/console/IControlGroupChannel.h"

#include <QString>

namespace KestruneDatabase {

namespace {
std::string controlGroupFilter()
{
    // Type 2 gives "AND type = 2"; with a field width of 0 the fill character adds nothing.
    return QStringLiteral("AND type = %1")
        .arg(static_cast<qlonglong>(KestruneCore::ChannelType::ControlGroup), 0, 10, QLatin1Char(' '))
        .toStdString();
}
} // namespace

SqlControlGroupChannelRepository::SqlControlGroupChannelRepository(
    Kestrune::Database::ISessionDatabase* database,
    std::shared_ptr<Kestrune::Database::IIdentityProvider> identityProvider)
    : SqlRepository(database, controlGroupFilter(), std::move(identityProvider))
{
}

SqlControlGroupChannelRepository::~SqlControlGroupChannelRepository() = default;

std::shared_ptr<SqlControlGroupChannelData> SqlControlGroupChannelRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IControlGroupChannel* group) const
{
    // Without a group there is no number to key the row by, so the result is an empty pointer.
    if (!group)
        return {};
    const quint16 channelNumber = static_cast<const Kestrune::Core::IControlGroupMember*>(group)->channelNumber();
    // The type is fixed and not read from the group, which keeps the row in step with the filter.
    return std::make_shared<SqlControlGroupChannelData>(id, snapshotId, channelNumber,
                                                        KestruneCore::ChannelType::ControlGroup);
}

} // namespace KestruneDatabase
