/*
 * Holds one channel's placement row in memory and reports edits to it. A record starts either from
 * an id with a channel number and type, or from a result row; after that only the three placement
 * numbers can change. Their setters share store, which signals a real change, and bindValues turns
 * the whole record back into statement parameters.
 */
#include "database/session/SqlUiChannelData.h"

#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqlQueryParameters.h"

namespace KestruneDatabase {

SqlUiChannelData::SqlUiChannelData(quint64 id, quint16 channelNumber, KestruneCore::ChannelType channelType)
    : m_id(id)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
{
}

// Fills the members directly, not through the setters, so loading a row emits no dataChanged.
SqlUiChannelData::SqlUiChannelData(const Kestrune::Database::SqLiteRow& row)
    : m_id(row.value<unsigned long long>("id"))
    , m_channelNumber(row.value<unsigned short>("channelNumber"))
    , m_channelType(row.value<KestruneCore::ChannelType>("channelType"))
    , m_indexInBank(row.value<int>("indexInBank"))
    , m_pinnedIndex(row.value<int>("pinnedIndex"))
    , m_assignedBankNumber(row.value<int>("assignedBankNumber"))
{
}

quint64 SqlUiChannelData::id() const
{
    return m_id;
}

// Binds all six columns whichever changed, under the names that the INSERT and the UPDATE share;
// the UPDATE uses :id as its condition.
void SqlUiChannelData::bindValues(Kestrune::Database::SqlQueryParameters& parameters) const
{
    parameters.bind<unsigned long long>(":id", m_id);
    parameters.bind<unsigned short>(":channelNumber", m_channelNumber);
    parameters.bind(":channelType", m_channelType);
    parameters.bind<int>(":indexInBank", m_indexInBank);
    parameters.bind<int>(":assignedBankNumber", m_assignedBankNumber);
    parameters.bind<int>(":pinnedIndex", m_pinnedIndex);
}

quint16 SqlUiChannelData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlUiChannelData::channelType() const
{
    return m_channelType;
}

int SqlUiChannelData::indexInBank() const
{
    return m_indexInBank;
}

void SqlUiChannelData::setIndexInBank(int index)
{
    store(m_indexInBank, index);
}

int SqlUiChannelData::pinnedIndex() const
{
    return m_pinnedIndex;
}

void SqlUiChannelData::setPinnedIndex(int index)
{
    store(m_pinnedIndex, index);
}

int SqlUiChannelData::assignedBankNumber() const
{
    return m_assignedBankNumber;
}

void SqlUiChannelData::setAssignedBankNumber(int number)
{
    store(m_assignedBankNumber, number);
}

// With the field at -1, a call with 3 stores 3 and signals once; a second call with 3 does
// nothing.
void SqlUiChannelData::store(int& field, int value)
{
    if (field == value)
        return;
    field = value;
    // Comes after the assignment, so a directly connected slot reads the new value.
    emit dataChanged();
}

} // namespace KestruneDatabase
