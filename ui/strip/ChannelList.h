#pragma once

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

class Channel;

// Every strip of the session in the order it was built; fixed while the session is open.
class ChannelList : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles
    {
        ChannelRole = Qt::UserRole + 1
    };

    ChannelList(const QList<Channel*>& channels, Channel* masterChannel, Channel* soloChannel1,
                Channel* soloChannel2, QObject* parent = nullptr);

    int count() const;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Null outside the list.
    Q_INVOKABLE UserInterface::Channel* at(int index) const;
    Q_INVOKABLE UserInterface::Channel* masterChannel() const;
    Q_INVOKABLE UserInterface::Channel* soloChannel1() const;
    Q_INVOKABLE UserInterface::Channel* soloChannel2() const;
    // The first input strip in list order; null (with a warning) when the list has none.
    Q_INVOKABLE UserInterface::Channel* firstInputChannel() const;

signals:
    // The list never changes; the signal only completes the property.
    void countChanged();

private:
    const QList<Channel*> m_channels;
    Channel* const m_masterChannel;
    Channel* const m_soloChannel1;
    Channel* const m_soloChannel2;
};

} // namespace UserInterface
