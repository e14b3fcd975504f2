#pragma once

#include "ui/layout/IConsoleBanks.h"

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

class Channel;

// The bank list the screens show side by side. It does not own its banks; after every change
// of the list the bank at row r has bank index r.
class ConsoleBanks : public QAbstractListModel, public IConsoleBanks
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles
    {
        BankRole = Qt::UserRole + 1
    };

    explicit ConsoleBanks(QObject* parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex& parent) const override;
    Q_INVOKABLE int rowCount() const;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    ChannelBank* bankWithIndex(quint16 index) const override;
    Q_INVOKABLE void add(UserInterface::ChannelBank* bank) override;
    Q_INVOKABLE void remove(UserInterface::ChannelBank* bank) override;
    int count() const override;
    Q_INVOKABLE UserInterface::ChannelBank* bankAt(int index) const override;
    void clear() override;

    Q_INVOKABLE UserInterface::ChannelBank* firstBank() const;
    Q_INVOKABLE UserInterface::ChannelBank* lastBank() const;
    // The bank index of the first bank holding the channel, -1 when none does.
    Q_INVOKABLE int bankIndexOfChannel(UserInterface::Channel* channel) const;
    // Exchanges two banks; all others keep their places.
    Q_INVOKABLE void switchBankPositions(int fromIndex, int toIndex);

    // Stepping through the strips bank by bank, wrapping round at the ends.
    Channel* nextChannelFrom(Channel* channel) const;
    Channel* previousChannelFrom(Channel* channel) const;

signals:
    void countChanged();

private:
    ChannelBank* bankOf(Channel* channel) const;
    void renumber();

    QList<ChannelBank*> m_banks;
};

} // namespace UserInterface
