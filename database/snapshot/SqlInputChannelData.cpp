/*
 * Holds an input channel's settings for one snapshot and maps them to table columns. The channel
 * number and type are fixed when the row is built, and the settings live in mapped members whose
 * setters pass along the row's notifier. Accessors forward to those members, with the crossfade
 * time also converted between a duration and a bare millisecond count. createMappings names the
 * columns and ties the row's key getters to the live channel's, so a new saved setting needs a
 * member, its accessors and an entry there.
 */
#include "database/snapshot/SqlInputChannelData.h"

#include "core/console/IInputChannel.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Core::IControlGroupMember;
using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// Takes identity only; the settings start from the defaults in the class definition.
SqlInputChannelData::SqlInputChannelData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                                         KestruneCore::ChannelType channelType)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
{
}

QString SqlInputChannelData::name() const
{
    return m_name.get();
}

void SqlInputChannelData::setName(const QString& name)
{
    // The notifier is dereferenced here and in the setters below, so it has to exist before a
    // setting is written.
    m_name.set(name, *notifier());
}

Kestrune::Core::ChannelMode SqlInputChannelData::stereoMode() const
{
    return m_stereoMode.get();
}

void SqlInputChannelData::setStereoMode(Kestrune::Core::ChannelMode mode)
{
    m_stereoMode.set(mode, *notifier());
}

float SqlInputChannelData::gain() const
{
    return m_gain.get();
}

void SqlInputChannelData::setGain(float gain)
{
    m_gain.set(gain, *notifier());
}

bool SqlInputChannelData::muted() const
{
    return m_mute.get();
}

void SqlInputChannelData::setMuted(bool muted)
{
    m_mute.set(muted, *notifier());
}

QString SqlInputChannelData::controlGroupIds() const
{
    return m_controlGroupIds.get();
}

void SqlInputChannelData::setControlGroupIds(const QString& ids)
{
    // Saved under the column "controlGroupMemberIds", not under the accessor's name; the string is
    // passed on as it comes, with no parsing here.
    m_controlGroupIds.set(ids, *notifier());
}

KestruneCore::SoloBusType SqlInputChannelData::soloTargetBus() const
{
    return m_soloTargetBus.get();
}

void SqlInputChannelData::setSoloTargetBus(KestruneCore::SoloBusType bus)
{
    m_soloTargetBus.set(bus, *notifier());
}

unsigned long long SqlInputChannelData::gangId() const
{
    return m_gangId.get();
}

void SqlInputChannelData::setGangId(unsigned long long id)
{
    m_gangId.set(id, *notifier());
}

Kestrune::Core::EqDynamicsOrder SqlInputChannelData::eqDynamicsOrder() const
{
    return m_eqDynamicsOrder.get();
}

void SqlInputChannelData::setEqDynamicsOrder(Kestrune::Core::EqDynamicsOrder order)
{
    m_eqDynamicsOrder.set(order, *notifier());
}

std::chrono::milliseconds SqlInputChannelData::faderCrossfadeTime() const
{
    // Wraps the stored count back into a duration, so 1500 is returned as 1500 ms.
    return std::chrono::milliseconds(m_faderCrossfade.get());
}

void SqlInputChannelData::setFaderCrossfadeTime(std::chrono::milliseconds time)
{
    // Expects a time of zero or more, because the column holds an unsigned count. A caller's
    // std::chrono::seconds(2) converts to 2000 ms and is stored as 2000.
    m_faderCrossfade.set(static_cast<unsigned long long>(time.count()), *notifier());
}

Kestrune::Core::AutomixerMode SqlInputChannelData::automixerMode() const
{
    return m_automixerMode.get();
}

void SqlInputChannelData::setAutomixerMode(Kestrune::Core::AutomixerMode mode)
{
    m_automixerMode.set(mode, *notifier());
}

float SqlInputChannelData::automixerWeight() const
{
    return m_automixerWeight.get();
}

void SqlInputChannelData::setAutomixerWeight(float weight)
{
    m_automixerWeight.set(weight, *notifier());
}

quint16 SqlInputChannelData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlInputChannelData::channelType() const
{
    return m_channelType;
}

SqlTableMapping<SqlInputChannelData, KestruneCore::IInputChannel> SqlInputChannelData::createMappings()
{
    using Definition = SqlTableDefinition<SqlInputChannelData, KestruneCore::IInputChannel>;
    Definition definition("Channel");
    // The number and type getters come from IControlGroupMember, a base of the live channel. The
    // type column is called "type", the name that the input repository's filter also uses, so the
    // two must change together. faderCrossfade is added with valueColumn, unlike the other
    // settings, because its member is a MappedSqlValue and stays outside the saved state.
    definition
        .withKeys(Definition::idColumn("id", &SqlInputChannelData::id),
                  Definition::functionColumn("snapshotId", &SqlInputChannelData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlInputChannelData::channelNumber,
                                        &IControlGroupMember::channelNumber),
                  Definition::keyColumn("type", &SqlInputChannelData::channelType, &IControlGroupMember::channelType))
        .withProperties(Definition::propertyColumn("name", &SqlInputChannelData::m_name),
                        Definition::propertyColumn("stereoMode", &SqlInputChannelData::m_stereoMode),
                        Definition::propertyColumn("gain", &SqlInputChannelData::m_gain),
                        Definition::valueColumn("faderCrossfade", &SqlInputChannelData::m_faderCrossfade),
                        Definition::propertyColumn("mute", &SqlInputChannelData::m_mute),
                        Definition::propertyColumn("gangId", &SqlInputChannelData::m_gangId),
                        Definition::propertyColumn("controlGroupMemberIds", &SqlInputChannelData::m_controlGroupIds),
                        Definition::propertyColumn("soloTargetBus", &SqlInputChannelData::m_soloTargetBus),
                        Definition::propertyColumn("eqDynamicsOrder", &SqlInputChannelData::m_eqDynamicsOrder),
                        Definition::propertyColumn("automixerMode", &SqlInputChannelData::m_automixerMode),
                        Definition::propertyColumn("automixerWeight", &SqlInputChannelData::m_automixerWeight));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
