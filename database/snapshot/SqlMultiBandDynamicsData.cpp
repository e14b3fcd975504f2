/*
 * Implements the multiband dynamics record and its mapping to the table "Dynamics", shared with
 * the keyed record. Channel number and type are stored at construction, while the dynamics type is
 * a constant of the class. Mode and enabled state live in mapped properties, and the setters pass
 * the row's notifier along with the new value.
 */
#include "database/snapshot/SqlMultiBandDynamicsData.h"

#include "core/processing/IMultiBandDynamics.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// The last parameter is left unnamed because its value is ignored: even if Keyed were passed,
// dynamicsType() would still return MultiBand.
SqlMultiBandDynamicsData::SqlMultiBandDynamicsData(unsigned long long id, unsigned long long snapshotId,
                                                   quint16 channelNumber, KestruneCore::ChannelType channelType,
                                                   KestruneCore::DynamicsType)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
{
}

quint16 SqlMultiBandDynamicsData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlMultiBandDynamicsData::channelType() const
{
    return m_channelType;
}

// A method rather than a field, so that createMappings can use it as the source of the
// dynamicsType column.
KestruneCore::DynamicsType SqlMultiBandDynamicsData::dynamicsType() const
{
    return KestruneCore::DynamicsType::MultiBand;
}

KestruneCore::MultiBandDynamicsMode SqlMultiBandDynamicsData::mode() const
{
    return m_mode.get();
}

// Dereferences notifier(), as setEnabled does, so a null notifier is not allowed here.
void SqlMultiBandDynamicsData::setMode(KestruneCore::MultiBandDynamicsMode mode)
{
    m_mode.set(mode, *notifier());
}

bool SqlMultiBandDynamicsData::enabled() const
{
    return m_enabled.get();
}

void SqlMultiBandDynamicsData::setEnabled(bool enabled)
{
    m_enabled.set(enabled, *notifier());
}

SqlTableMapping<SqlMultiBandDynamicsData, KestruneCore::IMultiBandDynamics> SqlMultiBandDynamicsData::createMappings()
{
    using Definition = SqlTableDefinition<SqlMultiBandDynamicsData, KestruneCore::IMultiBandDynamics>;
    Definition definition("Dynamics");
    // The five keys match those of the keyed record, which lets both kinds share the table. The
    // "mode" number stands for a MultiBandDynamicsMode here and a KeyedDynamicsMode in keyed rows,
    // so dynamicsType must be known before it is read. No sideChainEnabled column is mapped for
    // this kind.
    definition
        .withKeys(Definition::idColumn("id", &SqlMultiBandDynamicsData::id),
                  Definition::functionColumn("snapshotId", &SqlMultiBandDynamicsData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlMultiBandDynamicsData::channelNumber,
                                        &KestruneCore::IMultiBandDynamics::channelNumber),
                  Definition::keyColumn("channelType", &SqlMultiBandDynamicsData::channelType,
                                        &KestruneCore::IMultiBandDynamics::channelType),
                  Definition::functionColumn("dynamicsType", &SqlMultiBandDynamicsData::dynamicsType))
        .withProperties(Definition::propertyColumn("enabled", &SqlMultiBandDynamicsData::m_enabled),
                        Definition::propertyColumn("mode", &SqlMultiBandDynamicsData::m_mode));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
