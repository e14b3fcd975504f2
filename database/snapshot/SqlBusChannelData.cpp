/*
 * Keeps the settings of one bus channel in one snapshot and describes how they map to table
 * columns. Settable values live in property members, whose set also receives the record's
 * notifier. Channel number and type are plain members given at construction, because they tell
 * which channel the record belongs to. createMappings joins both groups to their columns, the
 * plain ones as keys and the others as values.
 */
#include "database/snapshot/SqlBusChannelData.h"

#include "core/console/IBusChannel.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Core::IControlGroupMember;
using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// Number and type are taken here and no method below changes them. A changed key would make the
// record match another channel, so a different channel needs a new record.
SqlBusChannelData::SqlBusChannelData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                                     KestruneCore::ChannelType channelType)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
{
}

// The name is returned by value, so a later setName does not alter what the caller holds.
QString SqlBusChannelData::name() const
{
    return m_name.get();
}

void SqlBusChannelData::setName(const QString& name)
{
    // The property gets the notifier with the value, so the setter itself neither compares nor
    // reports. The notifier is dereferenced unchecked and has to exist before the first call.
    m_name.set(name, *notifier());
}

Kestrune::Core::ChannelMode SqlBusChannelData::stereoMode() const
{
    return m_stereoMode.get();
}

void SqlBusChannelData::setStereoMode(Kestrune::Core::ChannelMode mode)
{
    m_stereoMode.set(mode, *notifier());
}

float SqlBusChannelData::gain() const
{
    return m_gain.get();
}

void SqlBusChannelData::setGain(float gain)
{
    m_gain.set(gain, *notifier());
}

bool SqlBusChannelData::muted() const
{
    return m_mute.get();
}

void SqlBusChannelData::setMuted(bool muted)
{
    m_mute.set(muted, *notifier());
}

QString SqlBusChannelData::controlGroupIds() const
{
    return m_controlGroupIds.get();
}

void SqlBusChannelData::setControlGroupIds(const QString& ids)
{
    m_controlGroupIds.set(ids, *notifier());
}

KestruneCore::BusMode SqlBusChannelData::busMode() const
{
    return m_busMode.get();
}

void SqlBusChannelData::setBusMode(KestruneCore::BusMode mode)
{
    m_busMode.set(mode, *notifier());
}

KestruneCore::SoloBusType SqlBusChannelData::soloTargetBus() const
{
    return m_soloTargetBus.get();
}

void SqlBusChannelData::setSoloTargetBus(KestruneCore::SoloBusType bus)
{
    m_soloTargetBus.set(bus, *notifier());
}

unsigned long long SqlBusChannelData::gangId() const
{
    return m_gangId.get();
}

void SqlBusChannelData::setGangId(unsigned long long id)
{
    m_gangId.set(id, *notifier());
}

Kestrune::Core::EqDynamicsOrder SqlBusChannelData::eqDynamicsOrder() const
{
    return m_eqDynamicsOrder.get();
}

void SqlBusChannelData::setEqDynamicsOrder(Kestrune::Core::EqDynamicsOrder order)
{
    m_eqDynamicsOrder.set(order, *notifier());
}

std::chrono::milliseconds SqlBusChannelData::faderCrossfadeTime() const
{
    // The member holds a bare count, and the unit is added only here: a stored 250 comes back as
    // 250 ms.
    return std::chrono::milliseconds(m_faderCrossfade.get());
}

void SqlBusChannelData::setFaderCrossfadeTime(std::chrono::milliseconds time)
{
    // The time must not be negative: the count is cast to an unsigned type, where -1 ms would
    // become 18446744073709551615.
    m_faderCrossfade.set(static_cast<unsigned long long>(time.count()), *notifier());
}

quint16 SqlBusChannelData::channelNumber() const
{
    // A plain member rather than a property, so reading it involves no saved state or notifier.
    return m_channelNumber;
}

KestruneCore::ChannelType SqlBusChannelData::channelType() const
{
    return m_channelType;
}

SqlTableMapping<SqlBusChannelData, KestruneCore::IBusChannel> SqlBusChannelData::createMappings()
{
    using Definition = SqlTableDefinition<SqlBusChannelData, KestruneCore::IBusChannel>;
    Definition definition("Channel");
    // The two keyColumn entries pair a getter of the record with the getter of the entity that
    // must return the same value. Number and type are both needed: a record for number 3 of one
    // type does not belong to channel 3 of another type. The faderCrossfade column is declared
    // with valueColumn, unlike its neighbours made with propertyColumn, and the kind has to suit
    // the member it points to.
    definition
        .withKeys(Definition::idColumn("id", &SqlBusChannelData::id),
                  Definition::functionColumn("snapshotId", &SqlBusChannelData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlBusChannelData::channelNumber,
                                        &IControlGroupMember::channelNumber),
                  Definition::keyColumn("type", &SqlBusChannelData::channelType, &IControlGroupMember::channelType))
        .withProperties(Definition::propertyColumn("name", &SqlBusChannelData::m_name),
                        Definition::propertyColumn("stereoMode", &SqlBusChannelData::m_stereoMode),
                        Definition::propertyColumn("gain", &SqlBusChannelData::m_gain),
                        Definition::valueColumn("faderCrossfade", &SqlBusChannelData::m_faderCrossfade),
                        Definition::propertyColumn("mute", &SqlBusChannelData::m_mute),
                        Definition::propertyColumn("gangId", &SqlBusChannelData::m_gangId),
                        Definition::propertyColumn("busMode", &SqlBusChannelData::m_busMode),
                        Definition::propertyColumn("soloTargetBus", &SqlBusChannelData::m_soloTargetBus),
                        Definition::propertyColumn("eqDynamicsOrder", &SqlBusChannelData::m_eqDynamicsOrder));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
