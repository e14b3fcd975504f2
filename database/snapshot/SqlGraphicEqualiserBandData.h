/*
 * Declares the row for one graphic equaliser band, identified by two constant numbers and carrying
 * a single changeable value.
 */
#pragma once

#include "core/loading/IGraphicEqualiserBandData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace Kestrune::Core {
// Lives in Kestrune::Core, unlike the data interface, which is in KestruneCore; the two namespaces
// are distinct, and mixing them up names a different type.
class IGraphicEqualiserBand;
}

namespace KestruneDatabase {

// One row of table "GraphicEqualiserBand": the gain of one band of a graphic equaliser in
// one snapshot.
class SqlGraphicEqualiserBandData : public Kestrune::Database::SqlDataItem<KestruneCore::IGraphicEqualiserBandData>
{
public:
    SqlGraphicEqualiserBandData(unsigned long long id, unsigned long long snapshotId, quint16 equaliserNumber,
                                quint16 bandNumber);

    float gain() const override;
    void setGain(float gain) override;

    quint16 equaliserNumber() const;
    quint16 bandNumber() const;

    static Kestrune::Database::SqlTableMapping<SqlGraphicEqualiserBandData, Kestrune::Core::IGraphicEqualiserBand>
    createMappings();

private:
    const quint16 m_equaliserNumber;
    const quint16 m_bandNumber;
    // Starts at 0.0, as the constructor takes no gain.
    Kestrune::Database::MappedSqlProperty<float> m_gain{this, 0.0f};
};

} // namespace KestruneDatabase
