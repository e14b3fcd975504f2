/*
 * Keeps the gain of one graphic equaliser band as a snapshot row. The equaliser number and band
 * number come in through the constructor and stay fixed; the gain goes through a mapped property,
 * which receives the row's notifier on each write. createMappings links the same members to table
 * columns, so the number getters here also serve as the key readers.
 */
#include "database/snapshot/SqlGraphicEqualiserBandData.h"

#include "core/processing/IGraphicEqualiserBand.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Core::IGraphicEqualiserBand;

SqlGraphicEqualiserBandData::SqlGraphicEqualiserBandData(unsigned long long id, unsigned long long snapshotId,
                                                         quint16 equaliserNumber, quint16 bandNumber)
    : SqlDataItem(id, snapshotId)
    , m_equaliserNumber(equaliserNumber)
    , m_bandNumber(bandNumber)
{
}

float SqlGraphicEqualiserBandData::gain() const
{
    return m_gain.get();
}

void SqlGraphicEqualiserBandData::setGain(float gain)
{
    m_gain.set(gain, *notifier());
}

quint16 SqlGraphicEqualiserBandData::equaliserNumber() const
{
    return m_equaliserNumber;
}

quint16 SqlGraphicEqualiserBandData::bandNumber() const
{
    return m_bandNumber;
}

Kestrune::Database::SqlTableMapping<SqlGraphicEqualiserBandData, IGraphicEqualiserBand>
SqlGraphicEqualiserBandData::createMappings()
{
    using Definition = Kestrune::Database::SqlTableDefinition<SqlGraphicEqualiserBandData, IGraphicEqualiserBand>;
    Definition definition("GraphicEqualiserBand");
    // The live band calls its number number(), while the row and the column call it bandNumber;
    // band 15 of equaliser 2 is keyed (2, 15) on both sides, next to the snapshot id.
    definition
        .withKeys(Definition::idColumn("id", &SqlGraphicEqualiserBandData::id),
                  Definition::functionColumn("snapshotId", &SqlGraphicEqualiserBandData::snapshotId),
                  Definition::keyColumn("equaliserNumber", &SqlGraphicEqualiserBandData::equaliserNumber,
                                        &IGraphicEqualiserBand::equaliserNumber),
                  Definition::keyColumn("bandNumber", &SqlGraphicEqualiserBandData::bandNumber,
                                        &IGraphicEqualiserBand::number))
        .withProperties(Definition::propertyColumn("gain", &SqlGraphicEqualiserBandData::m_gain));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
