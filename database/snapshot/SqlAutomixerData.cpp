/*
 * Keeps the automixer settings of one snapshot as property members and describes how they map to
 * table columns. Getters read a property's current value; setters hand the new value to the
 * property together with the record's notifier. createMappings ties the same members to their
 * column names, so accessors and stored columns share one value.
 */
#include "database/snapshot/SqlAutomixerData.h"

#include "core/processing/IAutomixer.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace Kestrune {
namespace Database {

SqlAutomixerData::SqlAutomixerData(unsigned long long id, unsigned long long snapshotId)
    : SqlDataItem(id, snapshotId)
{
}

bool SqlAutomixerData::mixerAEnabled() const
{
    return m_mixerAEnabled.get();
}

void SqlAutomixerData::setMixerAEnabled(bool enabled)
{
    // The notifier is dereferenced unchecked, so a record needs one at all times, even one that
    // does nothing.
    m_mixerAEnabled.set(enabled, *notifier());
}

bool SqlAutomixerData::mixerBEnabled() const
{
    return m_mixerBEnabled.get();
}

void SqlAutomixerData::setMixerBEnabled(bool enabled)
{
    m_mixerBEnabled.set(enabled, *notifier());
}

float SqlAutomixerData::mixerAFloor() const
{
    return m_mixerAFloor.get();
}

void SqlAutomixerData::setMixerAFloor(float floor)
{
    m_mixerAFloor.set(floor, *notifier());
}

float SqlAutomixerData::mixerBFloor() const
{
    return m_mixerBFloor.get();
}

void SqlAutomixerData::setMixerBFloor(float floor)
{
    m_mixerBFloor.set(floor, *notifier());
}

SqlTableMapping<SqlAutomixerData, Kestrune::Core::IAutomixer> SqlAutomixerData::createMappings()
{
    using Definition = SqlTableDefinition<SqlAutomixerData, Kestrune::Core::IAutomixer>;
    Definition definition("Automixer");
    // Each name is the column's name in the table, so renaming a member is harmless but renaming a
    // column changes what is read and written. No keyColumn is given, so no value of the row is
    // set against the automixer.
    definition
        .withKeys(Definition::idColumn("id", &SqlAutomixerData::id),
                  Definition::functionColumn("snapshotId", &SqlAutomixerData::snapshotId))
        .withProperties(Definition::propertyColumn("mixerAEnabled", &SqlAutomixerData::m_mixerAEnabled),
                        Definition::propertyColumn("mixerAFloor", &SqlAutomixerData::m_mixerAFloor),
                        Definition::propertyColumn("mixerBEnabled", &SqlAutomixerData::m_mixerBEnabled),
                        Definition::propertyColumn("mixerBFloor", &SqlAutomixerData::m_mixerBFloor));
    return definition.buildMapping();
}

} // namespace Database
} // namespace Kestrune
