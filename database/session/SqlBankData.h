/*
 * Declares a bank record whose id and number are fixed at construction, while index, name and
 * master flag can change and announce it through one common signal.
 */
#pragma once

#include "database/session/IBankData.h"

#include <QObject>

namespace Kestrune::Database {
class SqLiteRow;
class SqlQueryParameters;
}

namespace KestruneDatabase {

// One row of table UiBanks; used on the GUI thread only.
class SqlBankData : public QObject, public IBankData
{
    Q_OBJECT

public:
    // Starts with index 0, an empty name and no master flag; createBankData sets the rest before
    // it connects the signal.
    SqlBankData(quint64 id, quint16 bankNumber);
    explicit SqlBankData(const Kestrune::Database::SqLiteRow& row);

    quint64 id() const;
    void bindValues(Kestrune::Database::SqlQueryParameters& parameters) const;

    quint16 bankNumber() const override;
    quint16 bankIndex() const override;
    void setBankIndex(quint16 index) override;
    QString name() const override;
    void setName(const QString& name) override;
    bool masterBank() const override;
    void setMasterBank(bool masterBank) override;

signals:
    // Carries no value: the listener binds the whole record again, whichever field changed.
    void dataChanged();

private:
    const quint64 m_id;
    const quint16 m_bankNumber;
    quint16 m_bankIndex = 0;
    QString m_name;
    bool m_masterBank = false;
};

} // namespace KestruneDatabase
