/*
 * Holds the banks as a flat list model and lets callers reorder them and step through their
 * strips. Adding, removing or switching banks reports the row change to attached views and then
 * renumbers, so a bank's index is also its row. The stepping methods rely on this: they find a
 * strip's bank by its bank number, ask that bank for the neighbour and move on by bank index when
 * it has none.
 */
#include "ui/layout/ConsoleBanks.h"

#include "ui/layout/ChannelBank.h"
#include "ui/strip/Channel.h"

namespace UserInterface {

ConsoleBanks::ConsoleBanks(QObject* parent)
    : QAbstractListModel(parent)
{
}

int ConsoleBanks::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : m_banks.size();
}

int ConsoleBanks::rowCount() const
{
    return m_banks.size();
}

QVariant ConsoleBanks::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != BankRole)
        return QVariant();
    ChannelBank* bank = bankAt(index.row());
    return bank ? QVariant::fromValue(bank) : QVariant();
}

QHash<int, QByteArray> ConsoleBanks::roleNames() const
{
    return {{BankRole, QByteArrayLiteral("bank")}};
}

ChannelBank* ConsoleBanks::bankWithIndex(quint16 index) const
{
    for (ChannelBank* bank : m_banks) {
        if (bank->bankIndex() == index)
            return bank;
    }
    return nullptr;
}

void ConsoleBanks::add(ChannelBank* bank)
{
    if (!bank)
        return;
    beginInsertRows(QModelIndex(), m_banks.size(), m_banks.size());
    m_banks.append(bank);
    endInsertRows();
    // Runs after the row signals, so a direct handler of rowsInserted still reads the bank's old
    // index; countChanged comes once the indexes are right.
    renumber();
    emit countChanged();
}

void ConsoleBanks::remove(ChannelBank* bank)
{
    const int row = bank ? m_banks.indexOf(bank) : -1;
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_banks.removeAt(row);
    endRemoveRows();
    renumber();
    emit countChanged();
}

int ConsoleBanks::count() const
{
    return m_banks.size();
}

ChannelBank* ConsoleBanks::bankAt(int index) const
{
    return index >= 0 && index < m_banks.size() ? m_banks.at(index) : nullptr;
}

void ConsoleBanks::clear()
{
    // An empty list would give the row range 0 to -1, which beginRemoveRows does not accept.
    if (m_banks.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_banks.size() - 1);
    m_banks.clear();
    endRemoveRows();
    emit countChanged();
}

ChannelBank* ConsoleBanks::firstBank() const
{
    return m_banks.isEmpty() ? nullptr : m_banks.first();
}

ChannelBank* ConsoleBanks::lastBank() const
{
    return m_banks.isEmpty() ? nullptr : m_banks.last();
}

int ConsoleBanks::bankIndexOfChannel(Channel* channel) const
{
    if (!channel)
        return -1;
    for (ChannelBank* bank : m_banks) {
        if (bank->contains(channel))
            return bank->bankIndex();
    }
    return -1;
}

void ConsoleBanks::switchBankPositions(int fromIndex, int toIndex)
{
    const int count = m_banks.size();
    if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= count || toIndex >= count)
        return;
    const int lo = qMin(fromIndex, toIndex);
    const int hi = qMax(fromIndex, toIndex);
    // For neighbours one move is the whole exchange; the second move below would start and end at
    // the same row, which beginMoveRows refuses.
    if (hi - lo < 2) {
        beginMoveRows(QModelIndex(), lo, lo, QModelIndex(), hi + 1);
        m_banks.swapItemsAt(lo, hi);
        endMoveRows();
    } else {
        // Two moves, so that the banks between the two keep their places.
        beginMoveRows(QModelIndex(), lo, lo, QModelIndex(), hi + 1);
        // Switching 0 and 3 in A B C D gives B C D A here; D now stands at hi - 1 = 2, and moving
        // it to 0 gives D B C A.
        m_banks.move(lo, hi);
        endMoveRows();
        beginMoveRows(QModelIndex(), hi - 1, hi - 1, QModelIndex(), lo);
        m_banks.move(hi - 1, lo);
        endMoveRows();
    }
    renumber();
}

Channel* ConsoleBanks::nextChannelFrom(Channel* channel) const
{
    if (!channel || m_banks.isEmpty())
        return nullptr;
    if (ChannelBank* bank = bankOf(channel)) {
        if (Channel* next = bank->nextChannelFrom(channel))
            return next;
        if (bank->masterBank())
            return bank->firstChannel();
        // For the last bank bankAt returns null and the walk falls through to the first bank, as
        // it does for a strip whose bank is not in the list.
        if (ChannelBank* following = bankAt(int(bank->bankIndex()) + 1))
            return following->firstChannel();
    }
    return m_banks.first()->firstChannel();
}

Channel* ConsoleBanks::previousChannelFrom(Channel* channel) const
{
    if (!channel || m_banks.isEmpty())
        return nullptr;
    if (ChannelBank* bank = bankOf(channel)) {
        if (Channel* previous = bank->previousChannelFrom(channel))
            return previous;
        if (bank->masterBank())
            return bank->lastChannel();
        if (ChannelBank* preceding = bankAt(int(bank->bankIndex()) - 1))
            return preceding->lastChannel();
    }
    // Reached from bank 0, where index -1 gives no bank, or when the strip's bank is not listed.
    // Empty banks at the end are skipped: with three banks and only the last one empty, this gives
    // the last strip of bank 1.
    for (int row = m_banks.size() - 1; row >= 0; --row) {
        if (!m_banks.at(row)->isEmpty())
            return m_banks.at(row)->lastChannel();
    }
    return nullptr;
}

ChannelBank* ConsoleBanks::bankOf(Channel* channel) const
{
    for (ChannelBank* bank : m_banks) {
        if (int(bank->bankNumber()) == channel->assignedBankNumber())
            return bank;
    }
    return nullptr;
}

void ConsoleBanks::renumber()
{
    for (int row = 0; row < m_banks.size(); ++row)
        m_banks.at(row)->setBankIndex(static_cast<quint16>(row));
}

} // namespace UserInterface
