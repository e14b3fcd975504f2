/*
 * Stores a graphic equaliser's output trim, switch and gang id for one snapshot. The equaliser
 * number is set once by the constructor and acts as the key, while the three values sit in mapped
 * properties that are read with get() and written together with the row's notifier. createMappings
 * lists the columns for both groups and takes the key from the row and from the live equaliser.
 */
#include "database/snapshot/SqlGraphicEqualiserData.h"

#include "core/processing/IGraphicEqualiser.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

SqlGraphicEqualiserData::SqlGraphicEqualiserData(unsigned long long id, unsigned long long snapshotId,
                                                 unsigned short equaliserNumber)
    : SqlDataItem(id, snapshotId)
    , m_equaliserNumber(equaliserNumber)
{
}

unsigned short SqlGraphicEqualiserData::equaliserNumber() const
{
    return m_equaliserNumber;
}

float SqlGraphicEqualiserData::outputTrim() const
{
    return m_outputTrim.get();
}

void SqlGraphicEqualiserData::setOutputTrim(float trim)
{
    // Needs a non-null notifier(), since it is dereferenced here and in the other setters.
    m_outputTrim.set(trim, *notifier());
}

bool SqlGraphicEqualiserData::enabled() const
{
    return m_enabled.get();
}

void SqlGraphicEqualiserData::setEnabled(bool enabled)
{
    m_enabled.set(enabled, *notifier());
}

unsigned long long SqlGraphicEqualiserData::gangId() const
{
    return m_gangId.get();
}

void SqlGraphicEqualiserData::setGangId(unsigned long long gangId)
{
    m_gangId.set(gangId, *notifier());
}

SqlTableMapping<SqlGraphicEqualiserData, KestruneCore::IGraphicEqualiser> SqlGraphicEqualiserData::createMappings()
{
    using Definition = SqlTableDefinition<SqlGraphicEqualiserData, KestruneCore::IGraphicEqualiser>;
    Definition definition("GraphicEqualiser");
    // Graphic equalisers are told apart by number alone, with no channel type in the key, so
    // within a snapshot equaliser 4 is identified by the number 4.
    definition
        .withKeys(Definition::idColumn("id", &SqlGraphicEqualiserData::id),
                  Definition::functionColumn("snapshotId", &SqlGraphicEqualiserData::snapshotId),
                  Definition::keyColumn("equaliserNumber", &SqlGraphicEqualiserData::equaliserNumber,
                                        &KestruneCore::IGraphicEqualiser::equaliserNumber))
        .withProperties(Definition::propertyColumn("outputTrim", &SqlGraphicEqualiserData::m_outputTrim),
                        Definition::propertyColumn("enabled", &SqlGraphicEqualiserData::m_enabled),
                        Definition::propertyColumn("gangId", &SqlGraphicEqualiserData::m_gangId));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
