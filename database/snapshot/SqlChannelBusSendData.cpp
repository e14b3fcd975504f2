/*
 * Holds a channel's send to one bus as fixed keys plus editable settings, and describes how both
 * map to table columns. Each setter passes its value to a mapped property together with
 * notifier(), which decides who can hear of the change: nobody until the record is attached, the
 * attached listener or notifier afterwards. createMappings ties the same members to column names,
 * so a further setting needs a member, its accessors and a column entry.
 */
#include "database/snapshot/SqlChannelBusSendData.h"

#include "core/console/IChannelBusSend.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using KestruneCore::ChannelBusSendPosition;
using KestruneCore::IChannelBusSend;

// The keys are settled here for the record's whole life. The settings start from the defaults in
// the class, so a new record holds none of the live send's values until the setters have run.
SqlChannelBusSendData::SqlChannelBusSendData(unsigned long long id, unsigned long long snapshotId,
                                             quint16 channelNumber, KestruneCore::ChannelType channelType,
                                             quint16 busId)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_busId(busId)
{
}

float SqlChannelBusSendData::gainInAuxMode() const
{
    return m_gainInAuxMode.get();
}

void SqlChannelBusSendData::setGainInAuxMode(float gain)
{
    // The notifier is looked up on every call and not kept, so a listener attached after
    // construction is used from the next set onwards.
    m_gainInAuxMode.set(gain, *notifier());
}

bool SqlChannelBusSendData::enabledInAuxMode() const
{
    return m_enabledInAuxMode.get();
}

void SqlChannelBusSendData::setEnabledInAuxMode(bool enabled)
{
    m_enabledInAuxMode.set(enabled, *notifier());
}

bool SqlChannelBusSendData::enabledInGroupMode() const
{
    return m_enabledInGroupMode.get();
}

void SqlChannelBusSendData::setEnabledInGroupMode(bool enabled)
{
    m_enabledInGroupMode.set(enabled, *notifier());
}

ChannelBusSendPosition SqlChannelBusSendData::busSendPosition() const
{
    return m_busSendPosition.get();
}

void SqlChannelBusSendData::setBusSendPosition(ChannelBusSendPosition position)
{
    m_busSendPosition.set(position, *notifier());
}

bool SqlChannelBusSendData::isPanLinked() const
{
    return m_panLinked.get();
}

void SqlChannelBusSendData::setPanLinked(bool linked)
{
    m_panLinked.set(linked, *notifier());
}

quint16 SqlChannelBusSendData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlChannelBusSendData::channelType() const
{
    return m_channelType;
}

quint16 SqlChannelBusSendData::busId() const
{
    return m_busId;
}

// This has to be a member of the class, since the property columns take pointers to its private
// fields. Each key column pairs the record's getter with the live send's getter, so both sides
// yield the same key; id and snapshotId are read from the record alone.
Kestrune::Database::SqlTableMapping<SqlChannelBusSendData, IChannelBusSend> SqlChannelBusSendData::createMappings()
{
    using Definition = Kestrune::Database::SqlTableDefinition<SqlChannelBusSendData, IChannelBusSend>;
    // The same table name is given to the id provider in SqlChannelBusSendRepository; the two must
    // change together.
    Definition definition("ChannelBusSend");
    // Column names need not match member names: m_busSendPosition is stored under "sendPosition".
    definition
        .withKeys(Definition::idColumn("id", &SqlChannelBusSendData::id),
                  Definition::functionColumn("snapshotId", &SqlChannelBusSendData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlChannelBusSendData::channelNumber,
                                        &IChannelBusSend::channelNumber),
                  Definition::keyColumn("channelType", &SqlChannelBusSendData::channelType,
                                        &IChannelBusSend::channelType),
                  Definition::keyColumn("busId", &SqlChannelBusSendData::busId, &IChannelBusSend::busId))
        .withProperties(Definition::propertyColumn("gainInAuxMode", &SqlChannelBusSendData::m_gainInAuxMode),
                        Definition::propertyColumn("enabledInAuxMode", &SqlChannelBusSendData::m_enabledInAuxMode),
                        Definition::propertyColumn("enabledInGroupMode", &SqlChannelBusSendData::m_enabledInGroupMode),
                        Definition::propertyColumn("sendPosition", &SqlChannelBusSendData::m_busSendPosition),
                        Definition::propertyColumn("panLinked", &SqlChannelBusSendData::m_panLinked));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
