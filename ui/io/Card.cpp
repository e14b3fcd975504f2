/*
 * Describes one card row through values fixed at construction and two list models, one for
 * receiver and one for sender sockets. The socket lists go straight into the models and are not
 * kept beside them, so every count and lookup here asks a model.
 */
#include "ui/io/Card.h"

namespace UserInterface {

Card::Card(const std::weak_ptr<KestruneCore::ICard>& inputCard, const std::weak_ptr<KestruneCore::ICard>& outputCard,
           CardTypeClass::CardType inputCardType, quint16 inputCardNumber, CardTypeClass::CardType outputCardType,
           quint16 outputCardNumber, const QList<ReceiverSocket*>& receivers, const QList<SenderSocket*>& senders,
           QObject* parent)
    : QObject(parent)
    , m_inputCard(inputCard)
    , m_outputCard(outputCard)
    , m_inputCardType(inputCardType)
    , m_inputCardNumber(inputCardNumber)
    , m_outputCardType(outputCardType)
    , m_outputCardNumber(outputCardNumber)
    // The models share the card's parent rather than belonging to the card.
    , m_receiverSocketModel(new ReceiverSocketModel(receivers, parent))
    , m_senderSocketModel(new SenderSocketModel(senders, parent))
{
}

CardTypeClass::CardType Card::inputCardType() const
{
    return m_inputCardType;
}

quint16 Card::inputCardNumber() const
{
    return m_inputCardNumber;
}

CardTypeClass::CardType Card::outputCardType() const
{
    return m_outputCardType;
}

quint16 Card::outputCardNumber() const
{
    return m_outputCardNumber;
}

ReceiverSocketModel* Card::receiverSocketModel() const
{
    return m_receiverSocketModel;
}

SenderSocketModel* Card::senderSocketModel() const
{
    return m_senderSocketModel;
}

bool Card::conformsToHardware() const
{
    return true;
}

ReceiverSocket* Card::receiverSocketAt(int index) const
{
    // Valid indexes run from 0 to rowCount() - 1: with 8 rows, both -1 and 8 give null.
    if (index < 0 || index >= m_receiverSocketModel->rowCount())
        return nullptr;
    // The cast turns the model's item back into a ReceiverSocket and gives null if it is of
    // another type.
    return qobject_cast<ReceiverSocket*>(m_receiverSocketModel->itemAt(index));
}

SenderSocket* Card::senderSocketAt(int index) const
{
    // The bound comes from the sender model, since the two models of a card can differ in length.
    if (index < 0 || index >= m_senderSocketModel->rowCount())
        return nullptr;
    return qobject_cast<SenderSocket*>(m_senderSocketModel->itemAt(index));
}

bool Card::hasReceiverSockets() const
{
    // A card can have sockets of one kind only, so each side is asked separately.
    return m_receiverSocketModel->rowCount() > 0;
}

bool Card::hasSenderSockets() const
{
    return m_senderSocketModel->rowCount() > 0;
}

} // namespace UserInterface

#include "moc_Card.cpp"
