/*
 * Keeps the input settings of a channel for one snapshot: gain tracking, trim, delay, balance,
 * width and polarity. The channel number and type are handed over at construction and have no
 * setters here, so only the settings change afterwards. Each setting has its own mapped member,
 * read with get() and written with the row's notifier. createMappings lists the columns, matching
 * number and type against the live input and binding the settings directly to their members.
 */
#include "database/snapshot/SqlInputData.h"

#include "core/processing/IInput.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// No settings are passed in, so they keep whatever starting values their members are declared
// with.
SqlInputData::SqlInputData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                           KestruneCore::ChannelType channelType)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
{
}

bool SqlInputData::gainTrackingEnabled() const
{
    return m_gainTrackingEnabled.get();
}

void SqlInputData::setGainTrackingEnabled(bool enabled)
{
    // The setters here dereference notifier(), which must therefore be non-null.
    m_gainTrackingEnabled.set(enabled, *notifier());
}

float SqlInputData::trim() const
{
    return m_trim.get();
}

void SqlInputData::setTrim(float trim)
{
    m_trim.set(trim, *notifier());
}

float SqlInputData::delay() const
{
    return m_delay.get();
}

void SqlInputData::setDelay(float delay)
{
    // Stores the value alone; whether the delay is on is a separate setting, so a delay of 10.0
    // can be kept while delayEnabled() is false.
    m_delay.set(delay, *notifier());
}

bool SqlInputData::delayEnabled() const
{
    return m_delayEnabled.get();
}

void SqlInputData::setDelayEnabled(bool enabled)
{
    m_delayEnabled.set(enabled, *notifier());
}

float SqlInputData::balance() const
{
    return m_balance.get();
}

void SqlInputData::setBalance(float balance)
{
    m_balance.set(balance, *notifier());
}

float SqlInputData::width() const
{
    return m_width.get();
}

void SqlInputData::setWidth(float width)
{
    m_width.set(width, *notifier());
}

KestruneCore::InputPolarity SqlInputData::polarity() const
{
    return m_polarity.get();
}

void SqlInputData::setPolarity(KestruneCore::InputPolarity polarity)
{
    m_polarity.set(polarity, *notifier());
}

quint16 SqlInputData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlInputData::channelType() const
{
    return m_channelType;
}

SqlTableMapping<SqlInputData, KestruneCore::IInput> SqlInputData::createMappings()
{
    using Definition = SqlTableDefinition<SqlInputData, KestruneCore::IInput>;
    Definition definition("Input");
    // The type's column is "channelType" here but "type" in the "Channel" table, so a condition
    // written for one does not fit the other.
    definition
        .withKeys(Definition::idColumn("id", &SqlInputData::id),
                  Definition::functionColumn("snapshotId", &SqlInputData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlInputData::channelNumber,
                                        &KestruneCore::IInput::channelNumber),
                  Definition::keyColumn("channelType", &SqlInputData::channelType, &KestruneCore::IInput::channelType))
        .withProperties(Definition::propertyColumn("gainTrackingEnabled", &SqlInputData::m_gainTrackingEnabled),
                        Definition::propertyColumn("trim", &SqlInputData::m_trim),
                        Definition::propertyColumn("delay", &SqlInputData::m_delay),
                        Definition::propertyColumn("delayEnabled", &SqlInputData::m_delayEnabled),
                        Definition::propertyColumn("balance", &SqlInputData::m_balance),
                        Definition::propertyColumn("width", &SqlInputData::m_width),
                        Definition::propertyColumn("polarity", &SqlInputData::m_polarity));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
