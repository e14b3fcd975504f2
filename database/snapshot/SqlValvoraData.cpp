/*
 * Implements the tube block's record and describes its table. The setters forward each value with
 * the record's notifier, and the mapping connects the same properties to their columns, while
 * channel number and type act as the key that links a record to a live block.
 */
#include "database/snapshot/SqlValvoraData.h"

#include "core/processing/IValvora.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// Sets the identity only; enabled, bias and drive begin with the defaults from their declarations.
SqlValvoraData::SqlValvoraData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                               KestruneCore::ChannelType channelType)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
{
}

quint16 SqlValvoraData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlValvoraData::channelType() const
{
    return m_channelType;
}

float SqlValvoraData::drive() const
{
    return m_drive.get();
}

void SqlValvoraData::setDrive(float drive)
{
    // As in the other setters, the value goes on unchanged, and notifier() must yield an object
    // because its result is dereferenced directly.
    m_drive.set(drive, *notifier());
}

int SqlValvoraData::bias() const
{
    return m_bias.get();
}

void SqlValvoraData::setBias(int bias)
{
    m_bias.set(bias, *notifier());
}

bool SqlValvoraData::enabled() const
{
    return m_enabled.get();
}

void SqlValvoraData::setEnabled(bool enabled)
{
    m_enabled.set(enabled, *notifier());
}

SqlTableMapping<SqlValvoraData, KestruneCore::IValvora> SqlValvoraData::createMappings()
{
    using Definition = SqlTableDefinition<SqlValvoraData, KestruneCore::IValvora>;
    Definition definition("Valvora");
    // The type's column is called "channelType" here, whereas the "Channel" table calls it "type".
    // The keys keep the order of the constructor's parameters, and the properties appear in the
    // order enabled, bias, drive, which fixes their place in the statements.
    definition
        .withKeys(Definition::idColumn("id", &SqlValvoraData::id),
                  Definition::functionColumn("snapshotId", &SqlValvoraData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlValvoraData::channelNumber,
                                        &KestruneCore::IValvora::channelNumber),
                  Definition::keyColumn("channelType", &SqlValvoraData::channelType,
                                        &KestruneCore::IValvora::channelType))
        .withProperties(Definition::propertyColumn("enabled", &SqlValvoraData::m_enabled),
                        Definition::propertyColumn("bias", &SqlValvoraData::m_bias),
                        Definition::propertyColumn("drive", &SqlValvoraData::m_drive));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
