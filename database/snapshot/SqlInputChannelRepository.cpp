/*
 * Limits the base repository to input channels within a table shared with other row types, and
 * builds their rows.
 */
#include "database/snapshot/SqlInputChannelRepository.h"

#include "core/console/IInputChannel.h"

#include <QString>

namespace KestruneDatabase {

namespace {
std::string inputFilter()
{
    // With Input equal to 0 this gives "AND type = 0"; the leading AND means it has to follow an
    // existing condition. The field width of 0 adds no padding.
    return QStringLiteral("AND type = %1")
        .arg(static_cast<qlonglong>(KestruneCore::ChannelType::Input), 0, 10, QLatin1Char(' '))
        .toStdString();
}
} // namespace

SqlInputChannelRepository::SqlInputChannelRepository(
    Kestrune::Database::ISessionDatabase* database,
    std::shared_ptr<Kestrune::Database::IIdentityProvider> identityProvider)
    : SqlRepository(database, inputFilter(), std::move(identityProvider))
{
}

SqlInputChannelRepository::~SqlInputChannelRepository() = default;

std::shared_ptr<SqlInputChannelData> SqlInputChannelRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IInputChannel* channel) const
{
    if (!channel)
        return {};
    // The cast selects the same getter as the key column in SqlInputChannelData::createMappings.
    const quint16 channelNumber = static_cast<const Kestrune::Core::IControlGroupMember*>(channel)->channelNumber();
    return std::make_shared<SqlInputChannelData>(id, snapshotId, channelNumber, KestruneCore::ChannelType::Input);
}

} // namespace KestruneDatabase
