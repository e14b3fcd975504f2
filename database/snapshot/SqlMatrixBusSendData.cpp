/*
 * Implements the matrix bus send record and its table mapping. A send is identified within a
 * snapshot by its matrix input number and bus id, both fixed at construction. The enabled flag and
 * gain pass through mapped properties, and each write hands over the row's notifier.
 */
#include "database/snapshot/SqlMatrixBusSendData.h"

#include "core/console/IMatrixBusSend.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

SqlMatrixBusSendData::SqlMatrixBusSendData(unsigned long long id, unsigned long long snapshotId,
                                           quint16 matrixInputNumber, quint16 matrixBusId)
    : SqlDataItem(id, snapshotId)
    , m_matrixInputNumber(matrixInputNumber)
    , m_matrixBusId(matrixBusId)
{
}

quint16 SqlMatrixBusSendData::matrixInputNumber() const
{
    return m_matrixInputNumber;
}

quint16 SqlMatrixBusSendData::matrixBusId() const
{
    return m_matrixBusId;
}

bool SqlMatrixBusSendData::enabled() const
{
    return m_enabled.get();
}

// The notifier is dereferenced here and in setGain, so it must not be null by the time a value is
// set.
void SqlMatrixBusSendData::setEnabled(bool enabled)
{
    m_enabled.set(enabled, *notifier());
}

float SqlMatrixBusSendData::gain() const
{
    return m_gain.get();
}

void SqlMatrixBusSendData::setGain(float gain)
{
    m_gain.set(gain, *notifier());
}

SqlTableMapping<SqlMatrixBusSendData, KestruneCore::IMatrixBusSend> SqlMatrixBusSendData::createMappings()
{
    using Definition = SqlTableDefinition<SqlMatrixBusSendData, KestruneCore::IMatrixBusSend>;
    Definition definition("MatrixBusSend");
    // The two numbers are both quint16, so the compiler would not notice if they were swapped;
    // their order here follows the constructor's. The bus id goes by different names on the two
    // sides: matrixBusId on the row, busId on IMatrixBusSend.
    definition
        .withKeys(Definition::idColumn("id", &SqlMatrixBusSendData::id),
                  Definition::functionColumn("snapshotId", &SqlMatrixBusSendData::snapshotId),
                  Definition::keyColumn("matrixInputNumber", &SqlMatrixBusSendData::matrixInputNumber,
                                        &KestruneCore::IMatrixBusSend::matrixInputNumber),
                  Definition::keyColumn("matrixBusId", &SqlMatrixBusSendData::matrixBusId,
                                        &KestruneCore::IMatrixBusSend::busId))
        .withProperties(Definition::propertyColumn("enabled", &SqlMatrixBusSendData::m_enabled),
                        Definition::propertyColumn("gain", &SqlMatrixBusSendData::m_gain));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
