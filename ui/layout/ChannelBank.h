#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <memory>

namespace KestruneDatabase {
class IBankData;
}

namespace UserInterface {

class Channel;

// One bank of the console layout: a fixed row of strip positions, each holding at most one
// channel. The bank's number, index, name and master flag live in its stored record; a bank
// whose record has gone reads fixed values and ignores writes.
class ChannelBank : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool masterBank READ masterBank WRITE setMasterBank NOTIFY masterBankChanged)
    Q_PROPERTY(quint16 bankIndex READ bankIndex WRITE setBankIndex NOTIFY bankIndexChanged)
    Q_PROPERTY(quint16 bankNumber READ bankNumber CONSTANT)

public:
    enum Roles
    {
        ChannelRole = Qt::UserRole + 1,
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

    // What a bank without a record reads.
    static constexpr quint16 NoRecordNumber = 65535;

    ChannelBank(const std::weak_ptr<KestruneDatabase::IBankData>& record, int size, QObject* parent = nullptr);

    QString name() const;
    void setName(const QString& name);
    bool masterBank() const;
    void setMasterBank(bool masterBank);
    quint16 bankIndex() const;
    void setBankIndex(quint16 index);
    quint16 bankNumber() const;

    // A row is a position: the count is the number of positions, however many are filled.
    Q_INVOKABLE int rowCount(const QModelIndex& parent) const override;
    Q_INVOKABLE int rowCount() const;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE UserInterface::Channel* channelAt(int index) const;
    // First and last in the order of placement, not of position.
    Q_INVOKABLE UserInterface::Channel* firstChannel() const;
    Q_INVOKABLE UserInterface::Channel* lastChannel() const;
    Q_INVOKABLE bool contains(UserInterface::Channel* channel) const;
    Q_INVOKABLE UserInterface::Channel* removeRow(int row);
    Q_INVOKABLE bool insertRow(int row, UserInterface::Channel* channel);

    bool bankFull() const;
    bool isEmpty() const;
    // Placing a batch reports each position only once, at the end.
    void beginBatchInsert();
    void endBatchInsert();
    Channel* nextChannelFrom(Channel* channel) const;
    Channel* previousChannelFrom(Channel* channel) const;

signals:
    void nameChanged();
    void masterBankChanged();
    void bankIndexChanged();

private:
    void positionChanged(int row);

    const int m_size;
    QList<Channel*> m_channels;
    std::weak_ptr<KestruneDatabase::IBankData> m_record;
    bool m_batchInsert = false;
};

} // namespace UserInterface
