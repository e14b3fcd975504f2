/*
 * Holds one macro record, built from values or from a table row, whose two indexes can be changed
 * afterwards. Each setter reports a real change through dataChanged, and bindValues supplies the
 * current values for a statement.
 */
#include "database/session/SqlMacroData.h"

#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqlQueryParameters.h"

namespace KestruneDatabase {

SqlMacroData::SqlMacroData(quint16 id, int macroIndex, int modelIndex)
    : m_id(id)
    , m_macroIndex(macroIndex)
    , m_modelIndex(modelIndex)
{
}

SqlMacroData::SqlMacroData(const Kestrune::Database::SqLiteRow& row)
    : m_id(row.value<unsigned short>("id"))
    , m_macroIndex(row.value<int>("macroIndex"))
    , m_modelIndex(row.value<int>("modelIndex"))
{
}

void SqlMacroData::bindValues(Kestrune::Database::SqlQueryParameters& parameters) const
{
    parameters.bind<unsigned short>(":id", m_id);
    parameters.bind<int>(":macroIndex", m_macroIndex);
    parameters.bind<int>(":modelIndex", m_modelIndex);
}

quint16 SqlMacroData::id() const
{
    return m_id;
}

int SqlMacroData::macroIndex() const
{
    return m_macroIndex;
}

void SqlMacroData::setMacroIndex(int macroIndex)
{
    // Setting 3 over 3 ends here, so an unchanged record emits nothing.
    if (m_macroIndex == macroIndex)
        return;
    // Stored before the signal, so that a directly connected slot calling bindValues sees the new
    // index.
    m_macroIndex = macroIndex;
    emit dataChanged();
}

int SqlMacroData::modelIndex() const
{
    return m_modelIndex;
}

void SqlMacroData::setModelIndex(int modelIndex)
{
    if (m_modelIndex == modelIndex)
        return;
    m_modelIndex = modelIndex;
    emit dataChanged();
}

} // namespace KestruneDatabase
