/*
 * Holds the settings of one dynamics processor in one snapshot and maps them to table
 * "DynamicProcessor". Four keys single out the processor within its snapshot, and eight settings
 * can be changed through setters that pass the record's current notifier to the mapped property. A
 * channel can own several such rows, so the keys carry the dynamics type and processor number
 * besides the channel itself.
 */
#include "database/snapshot/SqlDynamicsProcessorData.h"

#include "core/processing/IDynamicsProcessor.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// Takes all four keys at once, since none can be set later. The processor's settings are not
// parameters: each starts at 0 and has to be copied in through the setters.
SqlDynamicsProcessorData::SqlDynamicsProcessorData(unsigned long long id, unsigned long long snapshotId,
                                                   quint16 channelNumber, KestruneCore::ChannelType channelType,
                                                   KestruneCore::DynamicsType dynamicsType, quint16 processorNumber)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_dynamicsType(dynamicsType)
    , m_processorNumber(processorNumber)
{
}

quint16 SqlDynamicsProcessorData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlDynamicsProcessorData::channelType() const
{
    return m_channelType;
}

// Tells keyed from multiband dynamics, so a channel can have rows for both in the same snapshot.
KestruneCore::DynamicsType SqlDynamicsProcessorData::dynamicsType() const
{
    return m_dynamicsType;
}

// Separates the bands of one channel: multiband dynamics give three rows with type 0 and numbers
// 0, 2 and 1, while keyed dynamics give one row with type 1 and number 3.
quint16 SqlDynamicsProcessorData::processorNumber() const
{
    return m_processorNumber;
}

float SqlDynamicsProcessorData::hold() const
{
    return m_hold.get();
}

// The value goes on as given; this record applies no range check or unit conversion, and the same
// holds for the other setters here.
void SqlDynamicsProcessorData::setHold(float hold)
{
    m_hold.set(hold, *notifier());
}

float SqlDynamicsProcessorData::release() const
{
    return m_release.get();
}

void SqlDynamicsProcessorData::setRelease(float release)
{
    m_release.set(release, *notifier());
}

float SqlDynamicsProcessorData::attack() const
{
    return m_attack.get();
}

void SqlDynamicsProcessorData::setAttack(float attack)
{
    m_attack.set(attack, *notifier());
}

float SqlDynamicsProcessorData::ratio() const
{
    return m_ratio.get();
}

void SqlDynamicsProcessorData::setRatio(float ratio)
{
    m_ratio.set(ratio, *notifier());
}

int SqlDynamicsProcessorData::knee() const
{
    return m_knee.get();
}

// The knee is a whole number, unlike the other settings, so a caller's fraction is lost before the
// value gets here.
void SqlDynamicsProcessorData::setKnee(int knee)
{
    m_knee.set(knee, *notifier());
}

float SqlDynamicsProcessorData::threshold() const
{
    return m_threshold.get();
}

// Attached to a listener, the record passes its own report as the notifier; during a recall that
// report can be held back, so setting several values in a row need not write the row each time.
void SqlDynamicsProcessorData::setThreshold(float threshold)
{
    m_threshold.set(threshold, *notifier());
}

float SqlDynamicsProcessorData::range() const
{
    return m_range.get();
}

void SqlDynamicsProcessorData::setRange(float range)
{
    m_range.set(range, *notifier());
}

float SqlDynamicsProcessorData::gain() const
{
    return m_gain.get();
}

void SqlDynamicsProcessorData::setGain(float gain)
{
    m_gain.set(gain, *notifier());
}

// Describes the table once for the whole class, which is why it is static and uses member
// pointers, not values. Being a member also gives it access to the private fields.
SqlTableMapping<SqlDynamicsProcessorData, KestruneCore::IDynamicsProcessor> SqlDynamicsProcessorData::createMappings()
{
    using Definition = SqlTableDefinition<SqlDynamicsProcessorData, KestruneCore::IDynamicsProcessor>;
    // The table name is singular and shorter than the class name; it has to match the database,
    // not the code.
    Definition definition("DynamicProcessor");
    // Each of the four processor keys pairs a getter of the record with the getter of the same
    // name on the live processor, so a row and its processor can be matched. Leaving one out would
    // make rows collide: without processorNumber the three multiband rows of a channel would share
    // one key. The spelling "threashold" is the column's real name, and correcting it here alone
    // would point the mapping at a column that does not exist.
    definition
        .withKeys(Definition::idColumn("id", &SqlDynamicsProcessorData::id),
                  Definition::functionColumn("snapshotId", &SqlDynamicsProcessorData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlDynamicsProcessorData::channelNumber,
                                        &KestruneCore::IDynamicsProcessor::channelNumber),
                  Definition::keyColumn("channelType", &SqlDynamicsProcessorData::channelType,
                                        &KestruneCore::IDynamicsProcessor::channelType),
                  Definition::keyColumn("dynamicsType", &SqlDynamicsProcessorData::dynamicsType,
                                        &KestruneCore::IDynamicsProcessor::dynamicsType),
                  Definition::keyColumn("processorNumber", &SqlDynamicsProcessorData::processorNumber,
                                        &KestruneCore::IDynamicsProcessor::processorNumber))
        .withProperties(Definition::propertyColumn("gain", &SqlDynamicsProcessorData::m_gain),
                        Definition::propertyColumn("range", &SqlDynamicsProcessorData::m_range),
                        Definition::propertyColumn("threashold", &SqlDynamicsProcessorData::m_threshold),
                        Definition::propertyColumn("knee", &SqlDynamicsProcessorData::m_knee),
                        Definition::propertyColumn("ratio", &SqlDynamicsProcessorData::m_ratio),
                        Definition::propertyColumn("attack", &SqlDynamicsProcessorData::m_attack),
                        Definition::propertyColumn("release", &SqlDynamicsProcessorData::m_release),
                        Definition::propertyColumn("hold", &SqlDynamicsProcessorData::m_hold));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
