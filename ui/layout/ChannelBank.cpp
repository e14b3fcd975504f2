/*
 * Presents a fixed number of strip positions as list rows, while the channels themselves are kept
 * in the order they were placed. Which row a channel fills is not stored here but read from the
 * channel's own index, so lookups search, and placing or removing must update list, channel and
 * views together. Name, numbers and master flag pass through to a stored record, locked for each
 * access because it may expire.
 */
#include "ui/layout/ChannelBank.h"

#include "database/session/IBankData.h"
#include "ui/layout/ChannelModel.h"
#include "ui/strip/Channel.h"

#include <QtDebug>

namespace UserInterface {

namespace {

constexpr int Unplaced = -1;

} // namespace

ChannelBank::ChannelBank(const std::weak_ptr<KestruneDatabase::IBankData>& record, int size, QObject* parent)
    : QAbstractListModel(parent)
    , m_size(size)
    , m_record(record)
{
}

QString ChannelBank::name() const
{
    const auto record = m_record.lock();
    return record ? record->name() : QString();
}

void ChannelBank::setName(const QString& name)
{
    const auto record = m_record.lock();
    if (!record)
        return;
    // Only the write is skipped for an unchanged name; the signal below goes out either way.
    if (record->name() != name)
        record->setName(name);
    emit nameChanged();
}

bool ChannelBank::masterBank() const
{
    const auto record = m_record.lock();
    return record && record->masterBank();
}

void ChannelBank::setMasterBank(bool masterBank)
{
    const auto record = m_record.lock();
    if (!record)
        return;
    if (record->masterBank() != masterBank)
        record->setMasterBank(masterBank);
    emit masterBankChanged();
}

quint16 ChannelBank::bankIndex() const
{
    const auto record = m_record.lock();
    return record ? record->bankIndex() : NoRecordNumber;
}

void ChannelBank::setBankIndex(quint16 index)
{
    const auto record = m_record.lock();
    if (!record)
        return;
    if (record->bankIndex() != index)
        record->setBankIndex(index);
    // Views that show "Bank <index>" for an unnamed bank re-read the name as well.
    emit nameChanged();
    emit bankIndexChanged();
}

quint16 ChannelBank::bankNumber() const
{
    const auto record = m_record.lock();
    return record ? record->bankNumber() : NoRecordNumber;
}

int ChannelBank::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_size;
}

int ChannelBank::rowCount() const
{
    return m_size;
}

QVariant ChannelBank::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0)
        return QVariant();
    Channel* channel = channelAt(index.row());
    if (!channel)
        return QVariant();
    if (role == ChannelRole)
        return QVariant::fromValue(channel);
    // The block roles follow OutputRole in the order blockOf() numbers them: EqualiserRole is
    // OutputRole + 4 and so asks for block 4, the equaliser.
    if (role > ChannelRole && role <= MembersRole)
        return ChannelModel::blockOf(channel, role - OutputRole);
    return QVariant();
}

QHash<int, QByteArray> ChannelBank::roleNames() const
{
    QHash<int, QByteArray> names{{ChannelRole, QByteArrayLiteral("channel")}};
    ChannelModel::addBlockRoleNames(names, OutputRole);
    return names;
}

// Searches the whole list, since its order is that of placement. An index changed directly on a
// channel moves it here without telling the views.
Channel* ChannelBank::channelAt(int index) const
{
    for (Channel* channel : m_channels) {
        if (channel->indexInBank() == index)
            return channel;
    }
    return nullptr;
}

Channel* ChannelBank::firstChannel() const
{
    return m_channels.isEmpty() ? nullptr : m_channels.first();
}

Channel* ChannelBank::lastChannel() const
{
    return m_channels.isEmpty() ? nullptr : m_channels.last();
}

bool ChannelBank::contains(Channel* channel) const
{
    return m_channels.contains(channel);
}

Channel* ChannelBank::removeRow(int row)
{
    Channel* channel = row >= 0 && row < m_size ? channelAt(row) : nullptr;
    if (!channel)
        return nullptr;
    channel->setIndexInBank(Unplaced);
    channel->setAssignedBankNumber(Unplaced);
    m_channels.removeOne(channel);
    // The channel's own index is already -1, so the row passed in is what tells the views which
    // position emptied.
    positionChanged(row);
    return channel;
}

bool ChannelBank::insertRow(int row, Channel* channel)
{
    if (!channel) {
        qWarning().noquote() << Q_FUNC_INFO << "NULL Channel object";
        return false;
    }
    // A position outside the bank would count toward fullness while no row shows it.
    if (row < 0 || row >= m_size || bankFull() || channelAt(row))
        return false;
    m_channels.append(channel);
    channel->setIndexInBank(row);
    channel->setAssignedBankNumber(bankNumber());
    positionChanged(row);
    return true;
}

bool ChannelBank::bankFull() const
{
    return m_channels.size() >= m_size;
}

bool ChannelBank::isEmpty() const
{
    return m_channels.isEmpty();
}

void ChannelBank::beginBatchInsert()
{
    m_batchInsert = true;
}

void ChannelBank::endBatchInsert()
{
    // The flag is no counter, so batches cannot nest. The reset makes views reread every position
    // and is sent even when nothing was placed.
    m_batchInsert = false;
    beginResetModel();
    endResetModel();
}

Channel* ChannelBank::nextChannelFrom(Channel* channel) const
{
    if (!channel)
        return nullptr;
    // Empty positions are skipped: with 0, 3 and 7 filled, the search from 3 tries 4, 5 and 6 and
    // returns the channel at 7. A channel with index -1 starts at 0.
    for (int position = channel->indexInBank() + 1; position < m_size; ++position) {
        if (Channel* next = channelAt(position))
            return next;
    }
    return nullptr;
}

Channel* ChannelBank::previousChannelFrom(Channel* channel) const
{
    if (!channel)
        return nullptr;
    // The cap keeps an index beyond the bank from walking positions that do not exist: index 20 in
    // a bank of 12 starts at 11. An index of -1 finds nothing.
    for (int position = qMin(channel->indexInBank(), m_size) - 1; position >= 0; --position) {
        if (Channel* previous = channelAt(position))
            return previous;
    }
    return nullptr;
}

void ChannelBank::positionChanged(int row)
{
    // Filling or emptying a position changes data, never the row count, so no row insertion or
    // removal is announced.
    if (!m_batchInsert) {
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {ChannelRole});
    }
}

} // namespace UserInterface
