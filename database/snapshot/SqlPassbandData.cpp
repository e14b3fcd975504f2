/*
 * Maps one filter pair of a channel to columns of table "Passband". Channel number, channel type
 * and passband type identify the pair and never change after construction; the two switches and
 * two frequencies are separate stored properties. Each setter passes the record's notifier on, so
 * four effective changes to a cached record queue four UPDATEs.
 */
#include "database/snapshot/SqlPassbandData.h"

#include "core/processing/IPassband.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// passbandType belongs to the identity of the record: the filter pairs of one channel share number
// and type, and would otherwise be taken for the same object.
SqlPassbandData::SqlPassbandData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                                 KestruneCore::ChannelType channelType, KestruneCore::PassbandType passbandType)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_passbandType(passbandType)
{
}

quint16 SqlPassbandData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlPassbandData::channelType() const
{
    return m_channelType;
}

KestruneCore::PassbandType SqlPassbandData::passbandType() const
{
    return m_passbandType;
}

bool SqlPassbandData::highPassEnabled() const
{
    return m_highPassEnabled.get();
}

void SqlPassbandData::setHighPassEnabled(bool enabled)
{
    // Only the switch is written. The cutoff is a property of its own, so a filter that is turned
    // off and on again keeps its frequency.
    m_highPassEnabled.set(enabled, *notifier());
}

float SqlPassbandData::highPassCutoffFrequency() const
{
    return m_highPassFrequency.get();
}

void SqlPassbandData::setHighPassCutoffFrequency(float frequency)
{
    // The value goes in as given, neither clamped nor compared with the low-pass cutoff.
    m_highPassFrequency.set(frequency, *notifier());
}

bool SqlPassbandData::lowPassEnabled() const
{
    return m_lowPassEnabled.get();
}

void SqlPassbandData::setLowPassEnabled(bool enabled)
{
    m_lowPassEnabled.set(enabled, *notifier());
}

float SqlPassbandData::lowPassCutoffFrequency() const
{
    return m_lowPassFrequency.get();
}

void SqlPassbandData::setLowPassCutoffFrequency(float frequency)
{
    m_lowPassFrequency.set(frequency, *notifier());
}

SqlTableMapping<SqlPassbandData, KestruneCore::IPassband> SqlPassbandData::createMappings()
{
    using Definition = SqlTableDefinition<SqlPassbandData, KestruneCore::IPassband>;
    Definition definition("Passband");
    // The live object calls its key type(), the record passbandType(); they are paired here and
    // have to mean the same. The frequency columns drop the "Cutoff" of the accessors, and the
    // statements use these strings, so a renamed column must be renamed in the file's table too.
    definition
        .withKeys(Definition::idColumn("id", &SqlPassbandData::id),
                  Definition::functionColumn("snapshotId", &SqlPassbandData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlPassbandData::channelNumber,
                                        &KestruneCore::IPassband::channelNumber),
                  Definition::keyColumn("channelType", &SqlPassbandData::channelType,
                                        &KestruneCore::IPassband::channelType),
                  Definition::keyColumn("passbandType", &SqlPassbandData::passbandType, &KestruneCore::IPassband::type))
        .withProperties(Definition::propertyColumn("highPassEnabled", &SqlPassbandData::m_highPassEnabled),
                        Definition::propertyColumn("highPassFrequency", &SqlPassbandData::m_highPassFrequency),
                        Definition::propertyColumn("lowPassEnabled", &SqlPassbandData::m_lowPassEnabled),
                        Definition::propertyColumn("lowPassFrequency", &SqlPassbandData::m_lowPassFrequency));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
