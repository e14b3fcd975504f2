/*
 * Declares the record for a single matrix bus send, keyed by input and bus rather than by channel,
 * with its settings exposed through IMatrixBusSendData.
 */
#pragma once

#include "core/loading/IMatrixBusSendData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
class IMatrixBusSend;
}

namespace KestruneDatabase {

// One row of table "MatrixBusSend": a send from a matrix input to a matrix bus in one snapshot.
class SqlMatrixBusSendData : public Kestrune::Database::SqlDataItem<KestruneCore::IMatrixBusSendData>
{
public:
    SqlMatrixBusSendData(unsigned long long id, unsigned long long snapshotId, quint16 matrixInputNumber,
                         quint16 matrixBusId);

    bool enabled() const override;
    void setEnabled(bool enabled) override;
    float gain() const override;
    void setGain(float gain) override;

    quint16 matrixInputNumber() const;
    quint16 matrixBusId() const;

    static Kestrune::Database::SqlTableMapping<SqlMatrixBusSendData, KestruneCore::IMatrixBusSend> createMappings();

private:
    // One input can feed several buses and one bus can take several inputs, so it takes both
    // numbers to pick out a send.
    const quint16 m_matrixInputNumber;
    const quint16 m_matrixBusId;
    // A row built from its keys starts as a disabled send with gain 0.
    Kestrune::Database::MappedSqlProperty<bool> m_enabled{this, false};
    Kestrune::Database::MappedSqlProperty<float> m_gain{this, 0.0f};
};

} // namespace KestruneDatabase
