/*
 * Keeps one equaliser band's settings for one snapshot and maps them to table "EqualiserBand".
 * Channel number, channel type and band number together identify the band and are fixed by the
 * constructor, while the settings are properties that start from the defaults in the header. A
 * setter passes the new value and the notifier to its property and does nothing more.
 * createMappings exposes those same properties as columns, so the interface and the database layer
 * work on one set of values.
 */
#include "database/snapshot/SqlEqualiserBandData.h"

#include "core/processing/IEqualiserBand.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Core::EqualiserBandDynamicsMode;
using KestruneCore::EqualiserBandType;
using KestruneCore::IEqualiserBand;

// The band number is not enough to tell rows apart: band 2 of channel 5 and band 2 of channel 6
// differ in channelNumber only.
SqlEqualiserBandData::SqlEqualiserBandData(unsigned long long id, unsigned long long snapshotId,
                                           quint16 channelNumber, KestruneCore::ChannelType channelType,
                                           quint8 bandNumber)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_bandNumber(bandNumber)
{
}

quint8 SqlEqualiserBandData::bandNumber() const
{
    return m_bandNumber;
}

QString SqlEqualiserBandData::name() const
{
    return m_name.get();
}

void SqlEqualiserBandData::setName(const QString& name)
{
    // As in the other setters, notifier() is dereferenced, so it must be valid at the time of the
    // call.
    m_name.set(name, *notifier());
}

float SqlEqualiserBandData::gain() const
{
    return m_gain.get();
}

void SqlEqualiserBandData::setGain(float gain)
{
    m_gain.set(gain, *notifier());
}

int SqlEqualiserBandData::frequency() const
{
    return m_frequency.get();
}

void SqlEqualiserBandData::setFrequency(int frequency)
{
    m_frequency.set(frequency, *notifier());
}

float SqlEqualiserBandData::QValue() const
{
    return m_QValue.get();
}

void SqlEqualiserBandData::setQValue(float qValue)
{
    m_QValue.set(qValue, *notifier());
}

EqualiserBandType SqlEqualiserBandData::bandType() const
{
    return m_bandType.get();
}

void SqlEqualiserBandData::setBandType(EqualiserBandType type)
{
    m_bandType.set(type, *notifier());
}

bool SqlEqualiserBandData::dynamicsEnabled() const
{
    return m_dynamicsEnabled.get();
}

// Only the flag changes. Mode, threshold, ratio, attack and release keep their values, so
// switching dynamics off and on again brings back the same settings.
void SqlEqualiserBandData::setDynamicsEnabled(bool enabled)
{
    m_dynamicsEnabled.set(enabled, *notifier());
}

EqualiserBandDynamicsMode SqlEqualiserBandData::dynamicsMode() const
{
    return m_dynamicsMode.get();
}

void SqlEqualiserBandData::setDynamicsMode(EqualiserBandDynamicsMode mode)
{
    m_dynamicsMode.set(mode, *notifier());
}

float SqlEqualiserBandData::dynamicsThreshold() const
{
    return m_dynamicsThreshold.get();
}

void SqlEqualiserBandData::setDynamicsThreshold(float threshold)
{
    m_dynamicsThreshold.set(threshold, *notifier());
}

float SqlEqualiserBandData::dynamicsRatio() const
{
    return m_dynamicsRatio.get();
}

// The value is the first term of the ratio: 3.0 means 3:1.
void SqlEqualiserBandData::setDynamicsRatio(float ratio)
{
    m_dynamicsRatio.set(ratio, *notifier());
}

float SqlEqualiserBandData::dynamicsAttack() const
{
    return m_dynamicsAttack.get();
}

// Attack and release are in seconds, as the defaults show: 0.01 for 10 ms and 0.5 for 500 ms.
void SqlEqualiserBandData::setDynamicsAttack(float attack)
{
    m_dynamicsAttack.set(attack, *notifier());
}

float SqlEqualiserBandData::dynamicsRelease() const
{
    return m_dynamicsRelease.get();
}

void SqlEqualiserBandData::setDynamicsRelease(float release)
{
    m_dynamicsRelease.set(release, *notifier());
}

// This getter and channelType are not marked override; createMappings needs them to read the
// channel part of the key.
quint16 SqlEqualiserBandData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlEqualiserBandData::channelType() const
{
    return m_channelType;
}

Kestrune::Database::SqlTableMapping<SqlEqualiserBandData, IEqualiserBand> SqlEqualiserBandData::createMappings()
{
    using Definition = Kestrune::Database::SqlTableDefinition<SqlEqualiserBandData, IEqualiserBand>;
    Definition definition("EqualiserBand");
    // id and snapshotId come from the row alone. The other three keys name a getter on the row and
    // one on the live band, and are the same three values the constructor takes. Column "qvalue"
    // is the one property column not spelled like its accessor.
    definition
        .withKeys(Definition::idColumn("id", &SqlEqualiserBandData::id),
                  Definition::functionColumn("snapshotId", &SqlEqualiserBandData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlEqualiserBandData::channelNumber,
                                        &IEqualiserBand::channelNumber),
                  Definition::keyColumn("channelType", &SqlEqualiserBandData::channelType,
                                        &IEqualiserBand::channelType),
                  Definition::keyColumn("bandNumber", &SqlEqualiserBandData::bandNumber, &IEqualiserBand::bandNumber))
        .withProperties(Definition::propertyColumn("name", &SqlEqualiserBandData::m_name),
                        Definition::propertyColumn("gain", &SqlEqualiserBandData::m_gain),
                        Definition::propertyColumn("frequency", &SqlEqualiserBandData::m_frequency),
                        Definition::propertyColumn("qvalue", &SqlEqualiserBandData::m_QValue),
                        Definition::propertyColumn("bandType", &SqlEqualiserBandData::m_bandType),
                        Definition::propertyColumn("dynamicsEnabled", &SqlEqualiserBandData::m_dynamicsEnabled),
                        Definition::propertyColumn("dynamicsMode", &SqlEqualiserBandData::m_dynamicsMode),
                        Definition::propertyColumn("dynamicsThreshold", &SqlEqualiserBandData::m_dynamicsThreshold),
                        Definition::propertyColumn("dynamicsRatio", &SqlEqualiserBandData::m_dynamicsRatio),
                        Definition::propertyColumn("dynamicsAttack", &SqlEqualiserBandData::m_dynamicsAttack),
                        Definition::propertyColumn("dynamicsRelease", &SqlEqualiserBandData::m_dynamicsRelease));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
