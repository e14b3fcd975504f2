#pragma once

#include "ui/io/Card.h"

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

// The cards of one device, sorted once by input card number.
class CardModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Roles
    {
        CardRole = Qt::UserRole + 1
    };

    explicit CardModel(QList<Card*> cards, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const;
    Q_INVOKABLE UserInterface::Card* itemAt(int index) const;
    // A negative socket index is the last socket of the card before cardIndex.
    Q_INVOKABLE UserInterface::ReceiverSocket* receiverSocket(int cardIndex, int socketIndex) const;
    Q_INVOKABLE UserInterface::SenderSocket* senderSocket(int cardIndex, int socketSocket) const;
    Q_INVOKABLE int receiverSocketCountAt(int cardIndex) const;
    Q_INVOKABLE int senderSocketCountAt(int cardIndex) const;
    int indexOf(Card* card) const;

private:
    QList<Card*> m_cards;
};

} // namespace UserInterface
