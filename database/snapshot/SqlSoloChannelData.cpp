/*
 * Implements the solo channel record and its column list. Getters return what a property holds,
 * and setters pass the new value to the property together with the notifier obtained through the
 * base class. The mapping ties the same properties, and the getters of the fixed key values, to
 * the columns of the table, so loading a row and calling a setter end up in the same members.
 */
#include "database/snapshot/SqlSoloChannelData.h"

#include "core/console/ISoloChannel.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Core::IControlGroupMember;
using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// Number and type identify the channel and have no setters. The other settings are not parameters:
// they keep the defaults from their declarations until a row or a setter replaces them.
SqlSoloChannelData::SqlSoloChannelData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                                       KestruneCore::ChannelType channelType)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
{
}

QString SqlSoloChannelData::name() const
{
    return m_name.get();
}

void SqlSoloChannelData::setName(const QString& name)
{
    // The notifier is dereferenced unconditionally, so notifier() has to yield an object whenever
    // a setter runs. The other setters rely on this too.
    m_name.set(name, *notifier());
}

Kestrune::Core::ChannelMode SqlSoloChannelData::stereoMode() const
{
    return m_stereoMode.get();
}

void SqlSoloChannelData::setStereoMode(Kestrune::Core::ChannelMode mode)
{
    m_stereoMode.set(mode, *notifier());
}

float SqlSoloChannelData::gain() const
{
    return m_gain.get();
}

void SqlSoloChannelData::setGain(float gain)
{
    m_gain.set(gain, *notifier());
}

bool SqlSoloChannelData::muted() const
{
    return m_mute.get();
}

void SqlSoloChannelData::setMuted(bool muted)
{
    m_mute.set(muted, *notifier());
}

Kestrune::Core::EqDynamicsOrder SqlSoloChannelData::eqDynamicsOrder() const
{
    return m_eqDynamicsOrder.get();
}

void SqlSoloChannelData::setEqDynamicsOrder(Kestrune::Core::EqDynamicsOrder order)
{
    m_eqDynamicsOrder.set(order, *notifier());
}

KestruneCore::SoloMode SqlSoloChannelData::soloMode() const
{
    return m_soloMode.get();
}

void SqlSoloChannelData::setSoloMode(KestruneCore::SoloMode mode)
{
    m_soloMode.set(mode, *notifier());
}

bool SqlSoloChannelData::preFaderListenEnabled() const
{
    return m_preFaderListenEnabled.get();
}

void SqlSoloChannelData::enablePreFaderListen(bool enabled)
{
    m_preFaderListenEnabled.set(enabled, *notifier());
}

// Serves as the record's side of the key column "channelNumber"; the entity's side is
// IControlGroupMember::channelNumber.
quint16 SqlSoloChannelData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlSoloChannelData::channelType() const
{
    return m_channelType;
}

SqlTableMapping<SqlSoloChannelData, KestruneCore::ISoloChannel> SqlSoloChannelData::createMappings()
{
    using Definition = SqlTableDefinition<SqlSoloChannelData, KestruneCore::ISoloChannel>;
    // This table also holds other kinds of channel, which is why the type is a key column beside
    // the number. The key list follows the constructor's parameters: id, snapshot id, channel
    // number, type. The snapshot id is a function column because it is read from the record alone,
    // while the two key columns also name a getter of the live channel.
    Definition definition("Channel");
    // The columns follow the file's order (solo mode before pre-fader listen), not the
    // order in which the record keeps its values.
    definition
        .withKeys(Definition::idColumn("id", &SqlSoloChannelData::id),
                  Definition::functionColumn("snapshotId", &SqlSoloChannelData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlSoloChannelData::channelNumber,
                                        &IControlGroupMember::channelNumber),
                  Definition::keyColumn("type", &SqlSoloChannelData::channelType, &IControlGroupMember::channelType))
        .withProperties(
            Definition::propertyColumn("name", &SqlSoloChannelData::m_name),
            Definition::propertyColumn("stereoMode", &SqlSoloChannelData::m_stereoMode),
            Definition::propertyColumn("gain", &SqlSoloChannelData::m_gain),
            Definition::propertyColumn("mute", &SqlSoloChannelData::m_mute),
            Definition::propertyColumn("soloMode", &SqlSoloChannelData::m_soloMode),
            Definition::propertyColumn("preFaderListenEnabled", &SqlSoloChannelData::m_preFaderListenEnabled),
            Definition::propertyColumn("eqDynamicsOrder", &SqlSoloChannelData::m_eqDynamicsOrder));
    // Comes last, because it moves the finished strategies out of the local definition.
    return definition.buildMapping();
}

} // namespace KestruneDatabase
