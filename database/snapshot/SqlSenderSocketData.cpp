/*
 * Holds one snapshot record of a sender socket's settings and describes how that record maps to
 * the SenderSocket table. Getters read a setting straight from its property member, while setters
 * hand the new value to that property together with the item's notifier. The mapping points at
 * those same property members, so accessors and table columns share one storage.
 */
#include "database/snapshot/SqlSenderSocketData.h"

#include "core/io/ISenderSocket.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// The settings are not given values here, so a new record starts with whatever their own
// initialisation provides.
SqlSenderSocketData::SqlSenderSocketData(unsigned long long id, unsigned long long snapshotId,
                                         unsigned long long socketId)
    : SqlDataItem(id, snapshotId)
    , m_socketId(socketId)
{
}

unsigned long long SqlSenderSocketData::socketId() const
{
    return m_socketId;
}

bool SqlSenderSocketData::phantomPower() const
{
    return m_phantomPower.get();
}

void SqlSenderSocketData::setPhantomPower(bool enabled)
{
    // The notifier is dereferenced on the spot, so it must exist before this or another setter is
    // called.
    m_phantomPower.set(enabled, *notifier());
}

float SqlSenderSocketData::trim() const
{
    return m_trim.get();
}

void SqlSenderSocketData::setTrim(float trim)
{
    // The value is passed on as given; a caller that needs a range must enforce it first.
    m_trim.set(trim, *notifier());
}

float SqlSenderSocketData::gain() const
{
    return m_gain.get();
}

void SqlSenderSocketData::setGain(float gain)
{
    m_gain.set(gain, *notifier());
}

bool SqlSenderSocketData::sampleRateConvert() const
{
    return m_sampleRateConvert.get();
}

void SqlSenderSocketData::setSampleRateConvert(bool enabled)
{
    m_sampleRateConvert.set(enabled, *notifier());
}

int SqlSenderSocketData::frequency() const
{
    return m_frequency.get();
}

void SqlSenderSocketData::setFrequency(int frequency)
{
    m_frequency.set(frequency, *notifier());
}

bool SqlSenderSocketData::padEnabled() const
{
    return m_padEnabled.get();
}

void SqlSenderSocketData::setPadEnabled(bool enabled)
{
    m_padEnabled.set(enabled, *notifier());
}

bool SqlSenderSocketData::socketSwitchedToMic() const
{
    return m_socketSwitchedToMic.get();
}

// Works in both directions: passing false clears the flag.
void SqlSenderSocketData::switchSocketToMic(bool switched)
{
    m_socketSwitchedToMic.set(switched, *notifier());
}

// Properties are bound by member pointer, which bypasses the setters above. A new setting needs
// its own propertyColumn entry here as well as accessors, or the mapping will not include it.
SqlTableMapping<SqlSenderSocketData, KestruneCore::ISenderSocket> SqlSenderSocketData::createMappings()
{
    using Definition = SqlTableDefinition<SqlSenderSocketData, KestruneCore::ISenderSocket>;
    Definition definition("SenderSocket");
    // The file's column order puts phantom power first, ahead of the order in which the record keeps its values.
    definition
        .withKeys(Definition::idColumn("id", &SqlSenderSocketData::id),
                  Definition::functionColumn("snapshotId", &SqlSenderSocketData::snapshotId),
                  Definition::keyColumn("socketId", &SqlSenderSocketData::socketId,
                                        &KestruneCore::ISenderSocket::socketId))
        .withProperties(Definition::propertyColumn("phantomPower", &SqlSenderSocketData::m_phantomPower),
                        Definition::propertyColumn("trim", &SqlSenderSocketData::m_trim),
                        Definition::propertyColumn("gain", &SqlSenderSocketData::m_gain),
                        Definition::propertyColumn("sampleRateConvert", &SqlSenderSocketData::m_sampleRateConvert),
                        Definition::propertyColumn("frequency", &SqlSenderSocketData::m_frequency),
                        Definition::propertyColumn("padEnabled", &SqlSenderSocketData::m_padEnabled),
                        Definition::propertyColumn("socketSwitchedToMic", &SqlSenderSocketData::m_socketSwitchedToMic));
    // The chain's result is discarded above, so this relies on the keys and properties having been
    // registered on the same local definition.
    return definition.buildMapping();
}

} // namespace KestruneDatabase
