/*
 * Presents a fixed set of strips to Qt views as a flat list with a single role, and hands out the
 * master and solo strips directly. Both data() and outside callers fetch a row through at(), so
 * the bounds check sits in one place. The pointers are set once in the constructor, which is why
 * there is no code to insert, remove or reset rows.
 */
#include "ui/strip/ChannelList.h"

#include "ui/strip/Channel.h"

#include <QDebug>

namespace UserInterface {

ChannelList::ChannelList(const QList<Channel*>& channels, Channel* masterChannel, Channel* soloChannel1,
                         Channel* soloChannel2, QObject* parent)
    : QAbstractListModel(parent)
    , m_channels(channels)
    , m_masterChannel(masterChannel)
    , m_soloChannel1(soloChannel1)
    , m_soloChannel2(soloChannel2)
{
}

int ChannelList::count() const
{
    return m_channels.size();
}

int ChannelList::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a view is asking for the children of a row, and a flat list has none.
    return parent.isValid() ? 0 : m_channels.size();
}

QVariant ChannelList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != ChannelRole)
        return QVariant();
    Channel* channel = at(index.row());
    return channel ? QVariant::fromValue(channel) : QVariant();
}

QHash<int, QByteArray> ChannelList::roleNames() const
{
    return {{ChannelRole, QByteArrayLiteral("channel")}};
}

Channel* ChannelList::at(int index) const
{
    // With three strips, indexes 0 to 2 give an entry, while -1 and 3 give null.
    return index >= 0 && index < m_channels.size() ? m_channels.at(index) : nullptr;
}

Channel* ChannelList::masterChannel() const
{
    return m_masterChannel;
}

Channel* ChannelList::soloChannel1() const
{
    return m_soloChannel1;
}

Channel* ChannelList::soloChannel2() const
{
    return m_soloChannel2;
}

Channel* ChannelList::firstInputChannel() const
{
    for (Channel* channel : m_channels) {
        // Null entries are tested because the list is stored as it was given.
        if (channel && channel->type() == KestruneTypes::StripTypeInput)
            return channel;
    }
    qWarning() << "Couldn't find first input channel";
    return nullptr;
}

} // namespace UserInterface
