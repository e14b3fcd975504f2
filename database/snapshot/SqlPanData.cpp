/*
 * Maps a panner's keys and its three values to columns of table "Pan". The four keys that come
 * from the live panner are fixed at construction, whereas balance, lcrBlend and lrmSendGain change
 * through setters that pass the record's notifier on, so that the repository can queue the UPDATE.
 */
#include "database/snapshot/SqlPanData.h"

#include "core/processing/IPanner.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Core::IPanner;

// channelNumber and parentId are both quint16, so swapped arguments would compile unnoticed. The
// initialisers follow the order of declaration in the header, not that of the parameters.
SqlPanData::SqlPanData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                       KestruneCore::ChannelType channelType, quint16 parentId, Kestrune::Core::PanType panType)
    : SqlDataItem(id, snapshotId)
    , m_parentId(parentId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_panType(panType)
{
}

float SqlPanData::balance() const
{
    return m_balance.get();
}

void SqlPanData::setBalance(float balance)
{
    m_balance.set(balance, *notifier());
}

float SqlPanData::lcrBlend() const
{
    return m_lcrBlend.get();
}

void SqlPanData::setLcrBlend(float blend)
{
    m_lcrBlend.set(blend, *notifier());
}

float SqlPanData::lrmSendGain() const
{
    return m_lrmSendGain.get();
}

void SqlPanData::setLrmSendGain(float gain)
{
    m_lrmSendGain.set(gain, *notifier());
}

quint16 SqlPanData::parentId() const
{
    return m_parentId;
}

quint16 SqlPanData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlPanData::channelType() const
{
    return m_channelType;
}

Kestrune::Core::PanType SqlPanData::panType() const
{
    return m_panType;
}

Kestrune::Database::SqlTableMapping<SqlPanData, IPanner> SqlPanData::createMappings()
{
    using Definition = Kestrune::Database::SqlTableDefinition<SqlPanData, IPanner>;
    Definition definition("Pan");
    // All four live keys are needed to tell panners apart. Channel 5's own panner has parent 5 and
    // type 0, its send to bus 2 has parent 2 and type 1; a send to bus 5 also has parent 5, and
    // then only panType differs.
    definition
        .withKeys(Definition::idColumn("id", &SqlPanData::id),
                  Definition::functionColumn("snapshotId", &SqlPanData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlPanData::channelNumber, &IPanner::channelNumber),
                  Definition::keyColumn("channelType", &SqlPanData::channelType, &IPanner::channelType),
                  Definition::keyColumn("parentId", &SqlPanData::parentId, &IPanner::parentId),
                  Definition::keyColumn("panType", &SqlPanData::panType, &IPanner::panType))
        .withProperties(Definition::propertyColumn("balance", &SqlPanData::m_balance),
                        Definition::propertyColumn("lcrBlend", &SqlPanData::m_lcrBlend),
                        Definition::propertyColumn("lrmSendGain", &SqlPanData::m_lrmSendGain));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
