/*
 * Holds an ordered list of channel pointers for Qt views, where a channel's place in the list is
 * its row. Each edit changes the list between Qt's begin and end calls, reports the affected rows
 * through channelIndexChanged() and then signals the new length, or the move if the length stayed.
 * Channels that leave are reported with row -1 and never deleted here. The block lookup and its
 * role names also serve ChannelBank, which lays out its block roles in the same order.
 */
#include "ui/layout/ChannelModel.h"

#include "ui/strip/Channel.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/Equaliser.h"
#include "ui/strip/GroupMembersModel.h"
#include "ui/strip/Input.h"
#include "ui/strip/Insert.h"
#include "ui/strip/KeyedDynamics.h"
#include "ui/strip/MultiDynamics.h"
#include "ui/strip/Output.h"

#include <QtDebug>

namespace UserInterface {

namespace {

constexpr int Departed = -1;

} // namespace

ChannelModel::ChannelModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int ChannelModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_channels.size();
}

QVariant ChannelModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_channels.size())
        return QVariant();
    Channel* channel = m_channels.at(index.row());
    if (!channel)
        return QVariant();
    switch (role) {
    case ChannelRole:
        return QVariant::fromValue(channel);
    case NameRole:
        return channel->name();
    case TypeRole:
        return static_cast<int>(channel->type());
    default:
        // A role below OutputRole becomes a negative block number and yields an empty value.
        return blockOf(channel, role - OutputRole);
    }
}

// The block order is shared by the names in addBlockRoleNames() and the roles of ChannelBank, from
// OutputRole to MembersRole. Adding or moving a block means changing all of them, or a view gets
// another block than the one it names.
QVariant ChannelModel::blockOf(Channel* channel, int block)
{
    switch (block) {
    case 0:
        return QVariant::fromValue(channel->output());
    case 1:
        return QVariant::fromValue(channel->preProcessingInsert());
    case 2:
        return QVariant::fromValue(channel->postProcessingInsert());
    case 3:
        return QVariant::fromValue(channel->input());
    case 4:
        return QVariant::fromValue(channel->equaliser());
    case 5:
        return QVariant::fromValue(channel->multiDynamics());
    case 6:
        return QVariant::fromValue(channel->keyedDynamics());
    case 7:
        return QVariant::fromValue(channel->sends());
    case 8:
        return QVariant::fromValue(channel->groupMembers());
    default:
        return QVariant();
    }
}

void ChannelModel::addBlockRoleNames(QHash<int, QByteArray>& names, int firstRole)
{
    static const char* const blockNames[BlockCount] = {"output",        "preinsert",     "postinsert",
                                                       "input",         "equaliser",     "multiDynamics",
                                                       "keyedDynamics", "sends",         "members"};
    // The first role lets each model place the blocks after its own roles; block 4 is named
    // "equaliser" at firstRole + 4.
    for (int block = 0; block < BlockCount; ++block)
        names.insert(firstRole + block, QByteArray(blockNames[block]));
}

QHash<int, QByteArray> ChannelModel::roleNames() const
{
    QHash<int, QByteArray> names{
        {ChannelRole, QByteArrayLiteral("channel")},
        {NameRole, QByteArrayLiteral("name")},
        {TypeRole, QByteArrayLiteral("type")},
    };
    addBlockRoleNames(names, OutputRole);
    return names;
}

Qt::ItemFlags ChannelModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = QAbstractListModel::flags(index);
    // The invalid index stands for the area outside the rows, so accepting drops there allows a
    // drop between rows or into an empty list.
    if (!index.isValid())
        return base | Qt::ItemIsDropEnabled;
    return base | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

bool ChannelModel::copyFrom(QObject* obj)
{
    const auto* source = qobject_cast<ChannelModel*>(obj);
    if (!source)
        return false;
    // Taken before emptying, so that a model copied onto itself keeps its channels.
    const QList<Channel*> copied = source->m_channels;
    // Every old channel is told it left before the copied ones get their rows, so a channel in
    // both lists ends with its new row rather than -1.
    emptyInsideReset();
    appendRows(copied);
    return true;
}

void ChannelModel::appendRow(Channel* channel)
{
    if (channel)
        appendRows({channel});
}

bool ChannelModel::insertRow(int row, Channel* channel)
{
    if (!channel) {
        qWarning().noquote() << Q_FUNC_INFO << "Null Channel object";
        return false;
    }
    if (row < 0 || row > m_channels.size())
        return false;
    beginInsertRows(QModelIndex(), row, row);
    m_channels.insert(row, channel);
    // Every channel from the new row on has a new row now.
    tellRows(row, m_channels.size() - 1);
    endInsertRows();
    emit lengthChanged();
    return true;
}

Channel* ChannelModel::channel(int index) const
{
    // Out of range, index() gives an invalid index, data() an empty value and the conversion a
    // null pointer.
    return data(this->index(index), ChannelRole).value<Channel*>();
}

Channel* ChannelModel::removeRow(int index)
{
    if (index < 0 || index >= m_channels.size()) {
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Failed to remove row at: %1").arg(index);
        return nullptr;
    }
    beginRemoveRows(QModelIndex(), index, index);
    Channel* removed = m_channels.takeAt(index);
    channelIndexChanged(removed, Departed);
    // The list has already closed up: removing row 1 of four reports rows 1 and 2, and removing
    // the last row reports none.
    tellRows(index, m_channels.size() - 1);
    endRemoveRows();
    emit lengthChanged();
    return removed;
}

Channel* ChannelModel::removeChannel(Channel* channel)
{
    // An absent channel gives index -1, which removeRow() answers with a warning and null.
    return removeRow(indexOf(channel));
}

bool ChannelModel::containsChannel(Channel* channel) const
{
    return m_channels.contains(channel);
}

int ChannelModel::indexOf(Channel* channel) const
{
    return m_channels.indexOf(channel);
}

void ChannelModel::moveChannel(int fromIndex, int toIndex)
{
    const int count = m_channels.size();
    if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= count || toIndex >= count)
        return;
    // Qt counts the target row before the moved row is taken out, so moving down needs one more:
    // from 1 to 3 passes 4, while from 3 to 1 passes 1.
    beginMoveRows(QModelIndex(), fromIndex, fromIndex, QModelIndex(), toIndex > fromIndex ? toIndex + 1 : toIndex);
    m_channels.move(fromIndex, toIndex);
    // The rows between the two ends shift by one as well.
    tellRows(qMin(fromIndex, toIndex), qMax(fromIndex, toIndex));
    endMoveRows();
    emit memberMoved(fromIndex, toIndex);
}

int ChannelModel::length() const
{
    return m_channels.size();
}

bool ChannelModel::appendRows(const QList<Channel*>& channels)
{
    if (channels.isEmpty())
        return true;
    const int first = m_channels.size();
    beginInsertRows(QModelIndex(), first, first + channels.size() - 1);
    for (Channel* channel : channels) {
        m_channels.append(channel);
        channelIndexChanged(channel, m_channels.size() - 1);
    }
    endInsertRows();
    emit lengthChanged();
    return true;
}

QList<Channel*> ChannelModel::channels() const
{
    return m_channels;
}

void ChannelModel::setChannels(const QList<Channel*>& channels)
{
    if (m_channels.isEmpty()) {
        appendRows(channels);
        return;
    }
    // Rows before i are already final, so the search starts at i. Turning A B C into C A D moves C
    // to the front, leaves A, inserts D at row 2 and trims B, so a channel that stays is not
    // reported as departed.
    for (int i = 0; i < channels.size(); ++i) {
        Channel* wanted = channels.at(i);
        const int found = i < m_channels.size() ? m_channels.indexOf(wanted, i) : -1;
        if (found < 0)
            insertRow(i, wanted);
        else if (found != i)
            moveChannel(found, i);
    }
    // Rows a null entry could not fill leave the model shorter than the list: nothing to trim then.
    while (m_channels.size() > channels.size())
        removeRow(channels.size());
}

void ChannelModel::clear()
{
    emptyInsideReset();
}

// Does nothing in this class. The calls come once the list has changed, except when emptying,
// where the channels must still be listed to be told.
void ChannelModel::channelIndexChanged(Channel*, int)
{
}

void ChannelModel::tellRows(int first, int last)
{
    for (int row = first; row <= last; ++row)
        channelIndexChanged(m_channels.at(row), row);
}

void ChannelModel::emptyInsideReset()
{
    beginResetModel();
    for (Channel* channel : qAsConst(m_channels))
        channelIndexChanged(channel, Departed);
    m_channels.clear();
    endResetModel();
    emit lengthChanged();
}

} // namespace UserInterface
