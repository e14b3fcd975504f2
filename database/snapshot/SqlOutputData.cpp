/*
 * Maps a channel's output stage to its columns in table "Output". The constructor fixes the keys,
 * while trim and position are stored properties whose setters hand over the record's notifier,
 * through which the repository hears of a change and queues its UPDATE. createMappings ties keys
 * and properties to their columns; the repository builds its statements and key comparison from
 * that mapping.
 */
#include "database/snapshot/SqlOutputData.h"

#include "core/processing/IOutput.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// The keys can be given only here: the members are const, as the repository finds cached records
// by their keys.
SqlOutputData::SqlOutputData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                             KestruneCore::ChannelType channelType)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
{
}

quint16 SqlOutputData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlOutputData::channelType() const
{
    return m_channelType;
}

KestruneCore::ChannelBusSendPosition SqlOutputData::position() const
{
    return m_position.get();
}

void SqlOutputData::setPosition(KestruneCore::ChannelBusSendPosition position)
{
    m_position.set(position, *notifier());
}

float SqlOutputData::trim() const
{
    return m_trim.get();
}

void SqlOutputData::setTrim(float trim)
{
    m_trim.set(trim, *notifier());
}

SqlTableMapping<SqlOutputData, KestruneCore::IOutput> SqlOutputData::createMappings()
{
    using Definition = SqlTableDefinition<SqlOutputData, KestruneCore::IOutput>;
    Definition definition("Output");
    // A key column that also exists on the live output names both getters. The two must return the
    // same value, or a live output would not find its record in the cache and a second row would
    // be made for it.
    definition
        .withKeys(Definition::idColumn("id", &SqlOutputData::id),
                  Definition::functionColumn("snapshotId", &SqlOutputData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlOutputData::channelNumber,
                                        &KestruneCore::IOutput::channelNumber),
                  Definition::keyColumn("channelType", &SqlOutputData::channelType,
                                        &KestruneCore::IOutput::channelType))
        .withProperties(Definition::propertyColumn("trim", &SqlOutputData::m_trim),
                        Definition::propertyColumn("position", &SqlOutputData::m_position));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
