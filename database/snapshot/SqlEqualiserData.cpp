/*
 * Holds the on/off state of a channel's equaliser as a snapshot row and describes how that row
 * maps to its table. The channel number and type are fixed at construction, while the switch can
 * change later through a mapped property. createMappings ties them to columns.
 */
#include "database/snapshot/SqlEqualiserData.h"

#include "core/processing/IEqualiser.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

SqlEqualiserData::SqlEqualiserData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                                   KestruneCore::ChannelType channelType)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
{
}

void SqlEqualiserData::setEnabled(bool enabled)
{
    // The notifier is passed by dereference, so notifier() must be non-null by the time this runs.
    m_enabled.set(enabled, *notifier());
}

bool SqlEqualiserData::enabled() const
{
    return m_enabled.get();
}

quint16 SqlEqualiserData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlEqualiserData::channelType() const
{
    return m_channelType;
}

Kestrune::Database::SqlTableMapping<SqlEqualiserData, KestruneCore::IEqualiser> SqlEqualiserData::createMappings()
{
    using Definition = Kestrune::Database::SqlTableDefinition<SqlEqualiserData, KestruneCore::IEqualiser>;
    Definition definition("Equaliser");
    // The key getters are paired, row with live object, and both must give the same value for one
    // equaliser. Building the mapping in a static member gives it access to the private m_enabled.
    definition
        .withKeys(Definition::idColumn("id", &SqlEqualiserData::id),
                  Definition::functionColumn("snapshotId", &SqlEqualiserData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlEqualiserData::channelNumber,
                                        &KestruneCore::IEqualiser::channelNumber),
                  Definition::keyColumn("channelType", &SqlEqualiserData::channelType,
                                        &KestruneCore::IEqualiser::channelType))
        .withProperties(Definition::propertyColumn("enabled", &SqlEqualiserData::m_enabled));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
