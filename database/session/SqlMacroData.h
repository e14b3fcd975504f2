/*
 * Declares a macro record with a fixed key and two indexes that may change, announced by a signal.
 */
#pragma once

#include "core/session/IMacroData.h"

#include <QObject>

namespace Kestrune::Database {
class SqLiteRow;
class SqlQueryParameters;
}

namespace KestruneDatabase {

// One row of table Macro; used on the GUI thread only.
class SqlMacroData : public QObject, public KestruneCore::IMacroData
{
    Q_OBJECT

public:
    SqlMacroData(quint16 id, int macroIndex, int modelIndex);
    explicit SqlMacroData(const Kestrune::Database::SqLiteRow& row);

    void bindValues(Kestrune::Database::SqlQueryParameters& parameters) const;

    quint16 id() const override;
    int macroIndex() const override;
    void setMacroIndex(int macroIndex) override;
    int modelIndex() const override;
    void setModelIndex(int modelIndex) override;

signals:
    // Emitted by the setters after an index has taken a different value, not when the same value
    // is set again.
    void dataChanged();

private:
    // Const because the update statement finds its row by this key.
    const quint16 m_id;
    int m_macroIndex;
    int m_modelIndex;
};

} // namespace KestruneDatabase
