#pragma once

#include "ui/strip/AbstractCopyable.h"

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

class Channel;

// An ordered list of strips (unassigned channels, control groups, spill selections, routing
// lists, lists the scene declares). The model never owns its channels.
class ChannelModel : public QAbstractListModel, public AbstractCopyable
{
    Q_OBJECT
    Q_PROPERTY(int length READ length NOTIFY lengthChanged)

public:
    enum Roles
    {
        ChannelRole = Qt::UserRole + 1,
        NameRole,
        TypeRole,
        OutputRole,
        PreInsertRole,
        PostInsertRole,
        InputRole,
        EqualiserRole,
        MultiDynamicsRole,
        KeyedDynamicsRole,
        SendsRole,
        MembersRole
    };

    explicit ChannelModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // False, and nothing changed, when the source is not a channel model.
    Q_INVOKABLE bool copyFrom(QObject* obj) override;

    Q_INVOKABLE void appendRow(UserInterface::Channel* channel);
    Q_INVOKABLE bool insertRow(int row, UserInterface::Channel* channel);
    Q_INVOKABLE UserInterface::Channel* channel(int index) const;
    Q_INVOKABLE UserInterface::Channel* removeRow(int index);
    Q_INVOKABLE UserInterface::Channel* removeChannel(UserInterface::Channel* channel);
    Q_INVOKABLE bool containsChannel(UserInterface::Channel* channel) const;
    Q_INVOKABLE int indexOf(UserInterface::Channel* channel) const;
    Q_INVOKABLE void moveChannel(int fromIndex, int toIndex);

    // The blocks of a strip, in the order both the channel lists and the banks give them as
    // roles: output, pre insert, post insert, input, equaliser, multiband dynamics, keyed
    // dynamics, sends, members.
    static constexpr int BlockCount = 9;
    static QVariant blockOf(Channel* channel, int block);
    static void addBlockRoleNames(QHash<int, QByteArray>& names, int firstRole);

    int length() const;
    bool appendRows(const QList<Channel*>& channels);
    QList<Channel*> channels() const;
    // Brings the model to the given order by moves, insertions and removals, so views animate.
    void setChannels(const QList<Channel*>& channels);
    void clear();

signals:
    void lengthChanged();
    void memberMoved(int from, int to);

protected:
    // Tells a subclass the row a channel now has; -1 when it has left the model.
    virtual void channelIndexChanged(Channel* channel, int index);

private:
    void tellRows(int first, int last);
    void emptyInsideReset();

    QList<Channel*> m_channels;
};

} // namespace UserInterface
