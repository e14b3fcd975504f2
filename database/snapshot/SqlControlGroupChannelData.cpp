/*
 * Holds the settings of a control group in one snapshot and maps them to the columns of table
 * "Channel". The setters pass each value to its mapped member along with the record's current
 * notifier, and the getters read it back from there. Two settings need special care: the crossfade
 * time changes its type on the way in and out, and the member list is raw bytes, not text.
 */
#include "database/snapshot/SqlControlGroupChannelData.h"

#include "core/console/IControlGroupChannel.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Core::IControlGroupMember;
using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// Only the keys come from the caller; name, gain, mute and the rest keep the class defaults until
// they are set. The type is taken as given, and SqlControlGroupChannelRepository passes
// ControlGroup.
SqlControlGroupChannelData::SqlControlGroupChannelData(unsigned long long id, unsigned long long snapshotId,
                                                       quint16 channelNumber, KestruneCore::ChannelType channelType)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
{
}

QString SqlControlGroupChannelData::name() const
{
    return m_name.get();
}

void SqlControlGroupChannelData::setName(const QString& name)
{
    m_name.set(name, *notifier());
}

Kestrune::Core::ChannelMode SqlControlGroupChannelData::stereoMode() const
{
    return m_stereoMode.get();
}

void SqlControlGroupChannelData::setStereoMode(Kestrune::Core::ChannelMode mode)
{
    m_stereoMode.set(mode, *notifier());
}

float SqlControlGroupChannelData::gain() const
{
    return m_gain.get();
}

void SqlControlGroupChannelData::setGain(float gain)
{
    m_gain.set(gain, *notifier());
}

bool SqlControlGroupChannelData::muted() const
{
    return m_mute.get();
}

void SqlControlGroupChannelData::setMuted(bool muted)
{
    m_mute.set(muted, *notifier());
}

std::string SqlControlGroupChannelData::controlGroupMemberData() const
{
    return m_memberData.get();
}

// The string may contain zero bytes, so its size marks its end and it must not pass through a C
// string on the way. That is also why createMappings gives it a blob column.
void SqlControlGroupChannelData::setControlGroupMemberData(const std::string& data)
{
    m_memberData.set(data, *notifier());
}

KestruneCore::ControlGroupControlMode SqlControlGroupChannelData::controlMode() const
{
    return m_controlMode.get();
}

void SqlControlGroupChannelData::setControlMode(KestruneCore::ControlGroupControlMode mode)
{
    m_controlMode.set(mode, *notifier());
}

// Rebuilds the duration from the bare count, which is in milliseconds; a stored 1500 comes back as
// 1.5 seconds.
std::chrono::milliseconds SqlControlGroupChannelData::faderCrossfadeTime() const
{
    return std::chrono::milliseconds(m_faderCrossfade.get());
}

void SqlControlGroupChannelData::setFaderCrossfadeTime(std::chrono::milliseconds time)
{
    // Only the count is kept, so the unit is a convention shared with the getter: 2 seconds arrive
    // as 2000 ms and are stored as 2000. Both methods must change together if the unit ever does.
    m_faderCrossfade.set(static_cast<unsigned long long>(time.count()), *notifier());
}

quint16 SqlControlGroupChannelData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlControlGroupChannelData::channelType() const
{
    return m_channelType;
}

// The key getters of the live object are named through IControlGroupMember, the same interface the
// repository reads the channel number from when it builds a record.
SqlTableMapping<SqlControlGroupChannelData, KestruneCore::IControlGroupChannel>
SqlControlGroupChannelData::createMappings()
{
    using Definition = SqlTableDefinition<SqlControlGroupChannelData, KestruneCore::IControlGroupChannel>;
    // The bus, master and matrix rows live in this table too, so the type column is part of the
    // key: a group and a bus may both have number 1.
    Definition definition("Channel");
    // The kind of column follows the kind of member. A propertyColumn belongs to a setting with a
    // saved twin, such as gain with gain_saved; faderCrossfade is a valueColumn because it has a
    // single column and no saved state; the member bytes use blobPropertyColumn. Moving a setting
    // to another kind changes which columns the table must have.
    definition
        .withKeys(Definition::idColumn("id", &SqlControlGroupChannelData::id),
                  Definition::functionColumn("snapshotId", &SqlControlGroupChannelData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlControlGroupChannelData::channelNumber,
                                        &IControlGroupMember::channelNumber),
                  Definition::keyColumn("type", &SqlControlGroupChannelData::channelType,
                                        &IControlGroupMember::channelType))
        .withProperties(
            Definition::propertyColumn("name", &SqlControlGroupChannelData::m_name),
            Definition::propertyColumn("stereoMode", &SqlControlGroupChannelData::m_stereoMode),
            Definition::propertyColumn("gain", &SqlControlGroupChannelData::m_gain),
            Definition::valueColumn("faderCrossfade", &SqlControlGroupChannelData::m_faderCrossfade),
            Definition::propertyColumn("mute", &SqlControlGroupChannelData::m_mute),
            Definition::blobPropertyColumn("controlGroupMemberIds", &SqlControlGroupChannelData::m_memberData),
            Definition::propertyColumn("controlGroupControlMode", &SqlControlGroupChannelData::m_controlMode));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
