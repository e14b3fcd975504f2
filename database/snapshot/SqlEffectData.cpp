/*
 * Holds one effect's stored settings for one snapshot and describes how they map to the columns of
 * table "Effect". Each setting lives in a MappedSqlProperty: the getter returns its current value,
 * and the setter hands the new value and the row's notifier to the property and does nothing else.
 * createMappings ties those same properties to column names by member pointer, so the database
 * layer does not depend on the setting accessors. The effect number is outside this scheme: it is
 * fixed by the constructor and has no setter.
 */
#include "database/snapshot/SqlEffectData.h"

#include "core/effects/IEffect.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

// Only the identity is passed in. The settings start from the defaults given at their declarations
// in the header, so a new row is complete before any setter has run.
SqlEffectData::SqlEffectData(unsigned long long id, unsigned long long snapshotId, unsigned short effectNumber)
    : SqlDataItem(id, snapshotId)
    , m_effectNumber(effectNumber)
{
}

unsigned short SqlEffectData::effectNumber() const
{
    return m_effectNumber;
}

KestruneCore::EffectType SqlEffectData::type() const
{
    return m_effectType.get();
}

// Changes the type alone. Nothing here resets the other parameters, so a row switched to another
// type still carries the values set under the previous one.
void SqlEffectData::setType(KestruneCore::EffectType type)
{
    // notifier() is dereferenced here and in each setter below, so it has to refer to a live
    // object whenever a setter is called.
    m_effectType.set(type, *notifier());
}

float SqlEffectData::dryWetMix() const
{
    return m_dryWetMix.get();
}

// The mix is handed on as given, with no clamping at this level. The same holds for the other
// numeric setters, so a caller that needs limits has to apply them first.
void SqlEffectData::setDryWetMix(float mix)
{
    m_dryWetMix.set(mix, *notifier());
}

float SqlEffectData::decay() const
{
    return m_decay.get();
}

void SqlEffectData::setDecay(float decay)
{
    m_decay.set(decay, *notifier());
}

float SqlEffectData::preDelay() const
{
    return m_preDelay.get();
}

void SqlEffectData::setPreDelay(float preDelay)
{
    m_preDelay.set(preDelay, *notifier());
}

int SqlEffectData::highPassFrequency() const
{
    return m_highPassFrequency.get();
}

// The two filter frequencies are whole numbers, unlike the float low, mid and cross frequencies
// further down. They are independent: moving one neither shifts nor checks the other.
void SqlEffectData::setHighPassFrequency(int frequency)
{
    m_highPassFrequency.set(frequency, *notifier());
}

int SqlEffectData::lowPassFrequency() const
{
    return m_lowPassFrequency.get();
}

void SqlEffectData::setLowPassFrequency(int frequency)
{
    m_lowPassFrequency.set(frequency, *notifier());
}

float SqlEffectData::modulationRate() const
{
    return m_modulationRate.get();
}

void SqlEffectData::setModulationRate(float rate)
{
    m_modulationRate.set(rate, *notifier());
}

float SqlEffectData::modulationDepth() const
{
    return m_modulationDepth.get();
}

void SqlEffectData::setModulationDepth(float depth)
{
    m_modulationDepth.set(depth, *notifier());
}

float SqlEffectData::earlyReflections() const
{
    return m_earlyReflections.get();
}

void SqlEffectData::setEarlyReflections(float level)
{
    m_earlyReflections.set(level, *notifier());
}

float SqlEffectData::damping() const
{
    return m_damping.get();
}

void SqlEffectData::setDamping(float damping)
{
    m_damping.set(damping, *notifier());
}

float SqlEffectData::delay() const
{
    return m_delay.get();
}

void SqlEffectData::setDelay(float delay)
{
    m_delay.set(delay, *notifier());
}

float SqlEffectData::feedback() const
{
    return m_feedback.get();
}

void SqlEffectData::setFeedback(float feedback)
{
    m_feedback.set(feedback, *notifier());
}

KestruneCore::DelayUnit SqlEffectData::unit() const
{
    return m_unit.get();
}

// The delay is not converted when the unit changes, so the two have to be set as a pair: a delay
// of 250 held with Unit_Ms is still 250 after another unit has been set.
void SqlEffectData::setUnit(KestruneCore::DelayUnit unit)
{
    m_unit.set(unit, *notifier());
}

bool SqlEffectData::globalTapTempoEnabled() const
{
    return m_globalTapTempoEnabled.get();
}

// Works in both directions despite the name: false switches the flag off. The delay is left as it
// is and not recalculated.
void SqlEffectData::enableGlobalTapTempo(bool enabled)
{
    m_globalTapTempoEnabled.set(enabled, *notifier());
}

float SqlEffectData::lowFrequency() const
{
    return m_lowFrequency.get();
}

void SqlEffectData::setLowFrequency(float frequency)
{
    m_lowFrequency.set(frequency, *notifier());
}

float SqlEffectData::lowDrive() const
{
    return m_lowDrive.get();
}

void SqlEffectData::setLowDrive(float drive)
{
    m_lowDrive.set(drive, *notifier());
}

float SqlEffectData::midFrequency() const
{
    return m_midFrequency.get();
}

void SqlEffectData::setMidFrequency(float frequency)
{
    m_midFrequency.set(frequency, *notifier());
}

float SqlEffectData::midDrive() const
{
    return m_midDrive.get();
}

void SqlEffectData::setMidDrive(float drive)
{
    m_midDrive.set(drive, *notifier());
}

float SqlEffectData::highBoost() const
{
    return m_highBoost.get();
}

void SqlEffectData::setHighBoost(float boost)
{
    m_highBoost.set(boost, *notifier());
}

float SqlEffectData::highDrive() const
{
    return m_highDrive.get();
}

void SqlEffectData::setHighDrive(float drive)
{
    m_highDrive.set(drive, *notifier());
}

float SqlEffectData::crossFrequency() const
{
    return m_crossFrequency.get();
}

void SqlEffectData::setCrossFrequency(float frequency)
{
    m_crossFrequency.set(frequency, *notifier());
}

float SqlEffectData::leftDelay() const
{
    return m_leftDelay.get();
}

// Left and right delay are independent of each other and of the plain delay; setting one leaves
// the other two alone.
void SqlEffectData::setLeftDelay(float delay)
{
    m_leftDelay.set(delay, *notifier());
}

float SqlEffectData::rightDelay() const
{
    return m_rightDelay.get();
}

void SqlEffectData::setRightDelay(float delay)
{
    m_rightDelay.set(delay, *notifier());
}

float SqlEffectData::leftModulationRate() const
{
    return m_leftModulationRate.get();
}

void SqlEffectData::setLeftModulationRate(float rate)
{
    m_leftModulationRate.set(rate, *notifier());
}

float SqlEffectData::leftModulationDepth() const
{
    return m_leftModulationDepth.get();
}

void SqlEffectData::setLeftModulationDepth(float depth)
{
    m_leftModulationDepth.set(depth, *notifier());
}

float SqlEffectData::modulationShape() const
{
    return m_modulationShape.get();
}

void SqlEffectData::setModulationShape(float shape)
{
    m_modulationShape.set(shape, *notifier());
}

float SqlEffectData::width() const
{
    return m_width.get();
}

void SqlEffectData::setWidth(float width)
{
    m_width.set(width, *notifier());
}

// Sits beside width here, but its column comes last in createMappings.
float SqlEffectData::offset() const
{
    return m_offset.get();
}

void SqlEffectData::setOffset(float offset)
{
    m_offset.set(offset, *notifier());
}

int SqlEffectData::echoes() const
{
    return m_echoes.get();
}

void SqlEffectData::setEchoes(int echoes)
{
    m_echoes.set(echoes, *notifier());
}

float SqlEffectData::ramp() const
{
    return m_ramp.get();
}

void SqlEffectData::setRamp(float ramp)
{
    m_ramp.set(ramp, *notifier());
}

float SqlEffectData::spread() const
{
    return m_spread.get();
}

void SqlEffectData::setSpread(float spread)
{
    m_spread.set(spread, *notifier());
}

// Static because the mapping describes the table and not a single row, and a class member because
// it needs access to the private properties it points to. A new setting needs a property in the
// header and a column here; without the column it would still work through its accessors but be
// absent from the mapping.
SqlTableMapping<SqlEffectData, KestruneCore::IEffect> SqlEffectData::createMappings()
{
    using Definition = SqlTableDefinition<SqlEffectData, KestruneCore::IEffect>;
    // This name also reaches the identity provider, since SqlEffectRepository reads it from the
    // finished mapping's tableName.
    Definition definition("Effect");
    // id and snapshotId are read from the row alone, while effectNumber names one getter on the
    // row and one on the live effect. Both give the same number, because the repository builds the
    // row from the effect: effect number 3 leads to a row with effectNumber 3. The settings are
    // given as pointers to members, not as values, so one mapping can serve any number of rows.
    definition
        .withKeys(Definition::idColumn("id", &SqlEffectData::id),
                  Definition::functionColumn("snapshotId", &SqlEffectData::snapshotId),
                  Definition::keyColumn("effectNumber", &SqlEffectData::effectNumber,
                                        &KestruneCore::IEffect::effectNumber))
        .withProperties(Definition::propertyColumn("effectType", &SqlEffectData::m_effectType),
                        Definition::propertyColumn("dryWetMix", &SqlEffectData::m_dryWetMix),
                        Definition::propertyColumn("decay", &SqlEffectData::m_decay),
                        Definition::propertyColumn("preDelay", &SqlEffectData::m_preDelay),
                        Definition::propertyColumn("highPassFrequency", &SqlEffectData::m_highPassFrequency),
                        Definition::propertyColumn("lowPassFrequency", &SqlEffectData::m_lowPassFrequency),
                        Definition::propertyColumn("modulationRate", &SqlEffectData::m_modulationRate),
                        Definition::propertyColumn("modulationDepth", &SqlEffectData::m_modulationDepth),
                        Definition::propertyColumn("earlyReflections", &SqlEffectData::m_earlyReflections),
                        Definition::propertyColumn("damping", &SqlEffectData::m_damping),
                        Definition::propertyColumn("delay", &SqlEffectData::m_delay),
                        Definition::propertyColumn("feedback", &SqlEffectData::m_feedback),
                        Definition::propertyColumn("unit", &SqlEffectData::m_unit),
                        Definition::propertyColumn("globalTapTempoEnabled", &SqlEffectData::m_globalTapTempoEnabled),
                        Definition::propertyColumn("lowFrequency", &SqlEffectData::m_lowFrequency),
                        Definition::propertyColumn("lowDrive", &SqlEffectData::m_lowDrive),
                        Definition::propertyColumn("midFrequency", &SqlEffectData::m_midFrequency),
                        Definition::propertyColumn("midDrive", &SqlEffectData::m_midDrive),
                        Definition::propertyColumn("highBoost", &SqlEffectData::m_highBoost),
                        Definition::propertyColumn("highDrive", &SqlEffectData::m_highDrive),
                        Definition::propertyColumn("crossFrequency", &SqlEffectData::m_crossFrequency),
                        Definition::propertyColumn("leftDelay", &SqlEffectData::m_leftDelay),
                        Definition::propertyColumn("rightDelay", &SqlEffectData::m_rightDelay),
                        Definition::propertyColumn("leftModulationRate", &SqlEffectData::m_leftModulationRate),
                        Definition::propertyColumn("leftModulationDepth", &SqlEffectData::m_leftModulationDepth),
                        Definition::propertyColumn("modulationShape", &SqlEffectData::m_modulationShape),
                        Definition::propertyColumn("width", &SqlEffectData::m_width),
                        Definition::propertyColumn("echoes", &SqlEffectData::m_echoes),
                        Definition::propertyColumn("ramp", &SqlEffectData::m_ramp),
                        Definition::propertyColumn("spread", &SqlEffectData::m_spread),
                        Definition::propertyColumn("offset", &SqlEffectData::m_offset));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
