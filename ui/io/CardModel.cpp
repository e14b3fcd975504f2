/*
 * Serves a device's cards as a flat list model and finds sockets by card and socket index. The
 * list is sorted in the constructor and not changed afterwards, so row numbers stay valid and no
 * row signals are needed. Card indexes are positions in the sorted list, not card numbers.
 */
#include "ui/io/CardModel.h"

#include <algorithm>

namespace UserInterface {

CardModel::CardModel(QList<Card*> cards, QObject* parent)
    : QAbstractListModel(parent)
    , m_cards(std::move(cards))
{
    // Cards with equal input numbers may end up in either order, as std::sort is not stable.
    std::sort(m_cards.begin(), m_cards.end(),
              [](const Card* a, const Card* b) { return a->inputCardNumber() < b->inputCardNumber(); });
}

int CardModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : m_cards.size();
}

QVariant CardModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1 and so gets an empty QVariant, as does every role but CardRole.
    if (role != CardRole || index.row() < 0 || index.column() < 0 || index.row() >= m_cards.size())
        return QVariant();
    return QVariant::fromValue(m_cards.at(index.row()));
}

QHash<int, QByteArray> CardModel::roleNames() const
{
    return {{CardRole, "card"}};
}

int CardModel::count() const
{
    return m_cards.size();
}

Card* CardModel::itemAt(int index) const
{
    return index >= 0 && index < m_cards.size() ? m_cards.at(index) : nullptr;
}

ReceiverSocket* CardModel::receiverSocket(int cardIndex, int socketIndex) const
{
    // Steps back over a card's edge: (2, -1) with 8 receivers on card 1 gives socket 7 of card 1.
    // Before the first card, or if the previous card has no receivers, the result is null.
    if (socketIndex < 0) {
        --cardIndex;
        if (const Card* previous = itemAt(cardIndex))
            socketIndex = previous->receiverSocketModel()->rowCount() - 1;
    }
    const Card* card = itemAt(cardIndex);
    return card ? card->receiverSocketAt(socketIndex) : nullptr;
}

SenderSocket* CardModel::senderSocket(int cardIndex, int socketSocket) const
{
    // Same step back as for receivers, but measured on the previous card's senders.
    if (socketSocket < 0) {
        --cardIndex;
        if (const Card* previous = itemAt(cardIndex))
            socketSocket = previous->senderSocketModel()->rowCount() - 1;
    }
    const Card* card = itemAt(cardIndex);
    return card ? card->senderSocketAt(socketSocket) : nullptr;
}

int CardModel::receiverSocketCountAt(int cardIndex) const
{
    const Card* card = itemAt(cardIndex);
    // -1 means there is no such card, while 0 is a card without receivers.
    return card ? card->receiverSocketModel()->rowCount() : -1;
}

int CardModel::senderSocketCountAt(int cardIndex) const
{
    const Card* card = itemAt(cardIndex);
    return card ? card->senderSocketModel()->rowCount() : -1;
}

int CardModel::indexOf(Card* card) const
{
    // Gives -1 for a card that is not in the list.
    return m_cards.indexOf(card);
}

} // namespace UserInterface
