/*
 * Keeps one bank's values in memory and carries them between a table row and statement parameters.
 * A setter stores and announces a value only when it differs; once the repository has connected
 * dataChanged, that announcement queues the UPDATE before the setter returns.
 */
#include "database/session/SqlBankData.h"

#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqlQueryParameters.h"

namespace KestruneDatabase {

SqlBankData::SqlBankData(quint64 id, quint16 bankNumber)
    : m_id(id)
    , m_bankNumber(bankNumber)
{
}

// Fills the members directly, without the setters, so reading a row announces no change.
SqlBankData::SqlBankData(const Kestrune::Database::SqLiteRow& row)
    : m_id(row.value<unsigned long long>("id"))
    , m_bankNumber(row.value<unsigned short>("bankNumber"))
    , m_bankIndex(row.value<unsigned short>("bankIndex"))
    , m_name(row.value<QString>("name"))
    , m_masterBank(row.value<bool>("masterBank"))
{
}

quint64 SqlBankData::id() const
{
    return m_id;
}

// The five names must match the placeholders in the repository's INSERT and UPDATE, and their
// number its kColumnCount.
void SqlBankData::bindValues(Kestrune::Database::SqlQueryParameters& parameters) const
{
    parameters.bind<unsigned long long>(":id", m_id);
    parameters.bind<unsigned short>(":bankNumber", m_bankNumber);
    parameters.bind<unsigned short>(":bankIndex", m_bankIndex);
    parameters.bind<QString>(":name", m_name);
    parameters.bind<bool>(":masterBank", m_masterBank);
}

quint16 SqlBankData::bankNumber() const
{
    return m_bankNumber;
}

quint16 SqlBankData::bankIndex() const
{
    return m_bankIndex;
}

void SqlBankData::setBankIndex(quint16 index)
{
    // Setting index 3 on a bank already at 3 ends here, with no signal and no write.
    if (m_bankIndex == index)
        return;
    m_bankIndex = index;
    emit dataChanged();
}

QString SqlBankData::name() const
{
    return m_name;
}

void SqlBankData::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit dataChanged();
}

bool SqlBankData::masterBank() const
{
    return m_masterBank;
}

void SqlBankData::setMasterBank(bool masterBank)
{
    if (m_masterBank == masterBank)
        return;
    m_masterBank = masterBank;
    emit dataChanged();
}

} // namespace KestruneDatabase
