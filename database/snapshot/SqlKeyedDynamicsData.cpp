/*
 * Implements the keyed dynamics record and its mapping to the table "Dynamics", which the
 * multiband record maps as well. Keys are fixed by the constructor, and the settings go through
 * mapped properties that receive the row's notifier on each write. The dynamicsType column tells
 * the two kinds of row apart.
 */
#include "database/snapshot/SqlKeyedDynamicsData.h"

#include "core/processing/IKeyedDynamics.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// The dynamics type is stored as given and not checked against Keyed; SqlKeyedDynamicsRepository
// passes Keyed when it builds a row from an entity.
SqlKeyedDynamicsData::SqlKeyedDynamicsData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                                           KestruneCore::ChannelType channelType,
                                           KestruneCore::DynamicsType dynamicsType)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_dynamicsType(dynamicsType)
{
}

quint16 SqlKeyedDynamicsData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlKeyedDynamicsData::channelType() const
{
    return m_channelType;
}

KestruneCore::DynamicsType SqlKeyedDynamicsData::dynamicsType() const
{
    return m_dynamicsType;
}

bool SqlKeyedDynamicsData::sideChainEnabled() const
{
    return m_sideChainEnabled.get();
}

// Like the other setters, this dereferences notifier(), which must therefore not be null.
void SqlKeyedDynamicsData::enableSideChain(bool enabled)
{
    m_sideChainEnabled.set(enabled, *notifier());
}

KestruneCore::KeyedDynamicsMode SqlKeyedDynamicsData::mode() const
{
    return m_mode.get();
}

void SqlKeyedDynamicsData::setMode(KestruneCore::KeyedDynamicsMode mode)
{
    m_mode.set(mode, *notifier());
}

bool SqlKeyedDynamicsData::enabled() const
{
    return m_enabled.get();
}

void SqlKeyedDynamicsData::setEnabled(bool enabled)
{
    m_enabled.set(enabled, *notifier());
}

// The table name has to match the one in SqlMultiBandDynamicsData, since both kinds of row live in
// the same table.
SqlTableMapping<SqlKeyedDynamicsData, KestruneCore::IKeyedDynamics> SqlKeyedDynamicsData::createMappings()
{
    using Definition = SqlTableDefinition<SqlKeyedDynamicsData, KestruneCore::IKeyedDynamics>;
    Definition definition("Dynamics");
    // Channel number and type are paired with getters on IKeyedDynamics. The dynamicsType is a
    // functionColumn read from the row alone, so the mapping asks nothing of the entity for it.
    // The "mode" column is also used by multiband rows, with another enum, so its number has a
    // meaning only together with dynamicsType. Of the two mappings, this one alone has
    // sideChainEnabled.
    definition
        .withKeys(Definition::idColumn("id", &SqlKeyedDynamicsData::id),
                  Definition::functionColumn("snapshotId", &SqlKeyedDynamicsData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlKeyedDynamicsData::channelNumber,
                                        &KestruneCore::IKeyedDynamics::channelNumber),
                  Definition::keyColumn("channelType", &SqlKeyedDynamicsData::channelType,
                                        &KestruneCore::IKeyedDynamics::channelType),
                  Definition::functionColumn("dynamicsType", &SqlKeyedDynamicsData::dynamicsType))
        .withProperties(Definition::propertyColumn("enabled", &SqlKeyedDynamicsData::m_enabled),
                        Definition::propertyColumn("mode", &SqlKeyedDynamicsData::m_mode),
                        Definition::propertyColumn("sideChainEnabled", &SqlKeyedDynamicsData::m_sideChainEnabled));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
