/*
 * Declares a graphic equaliser's snapshot row: a constant number that identifies it, and three
 * mapped properties behind the interface's getters and setters.
 */
#pragma once

#include "core/loading/IGraphicEqualiserData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
// Only named as a template argument here, so a declaration is enough; the .cpp includes the full
// class to take the address of its getter.
class IGraphicEqualiser;
}

namespace KestruneDatabase {

// One row of table "GraphicEqualiser": a graphic equaliser's trim, switch and gang in one snapshot.
class SqlGraphicEqualiserData : public Kestrune::Database::SqlDataItem<KestruneCore::IGraphicEqualiserData>
{
public:
    SqlGraphicEqualiserData(unsigned long long id, unsigned long long snapshotId, unsigned short equaliserNumber);

    unsigned short equaliserNumber() const override;
    float outputTrim() const override;
    void setOutputTrim(float trim) override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    unsigned long long gangId() const override;
    void setGangId(unsigned long long gangId) override;

    static Kestrune::Database::SqlTableMapping<SqlGraphicEqualiserData, KestruneCore::IGraphicEqualiser>
    createMappings();

private:
    // Initialised before the properties below, because members are built in declaration order.
    const unsigned short m_equaliserNumber;
    Kestrune::Database::MappedSqlProperty<float> m_outputTrim{this, 0.0f};
    // On by default, whereas SqlEqualiserData starts switched off.
    Kestrune::Database::MappedSqlProperty<bool> m_enabled{this, true};
    Kestrune::Database::MappedSqlProperty<unsigned long long> m_gangId{this, 0};
};

} // namespace KestruneDatabase
