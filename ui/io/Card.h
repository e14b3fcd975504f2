/*
 * Offers a view the type and number of an input side and an output side, together with the sockets
 * of both. The sides are separate because a rack slot can hold two different cards with different
 * numbers; an ordinary card has the same values on both. Sockets can be reached through the models
 * or by index.
 */
#pragma once

#include "ui/io/CardTypeClass.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/ReceiverSocketModel.h"
#include "ui/io/SenderSocket.h"
#include "ui/io/SenderSocketModel.h"

#include <QList>
#include <QObject>

#include <memory>

namespace KestruneCore {
class ICard;
}

namespace UserInterface {

// One row of a device: an ordinary card, or one slot of a stage rack that pairs an input
// card with an output card. Everything is fixed when it is made.
class Card : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::CardTypeClass::CardType inputCardType READ inputCardType CONSTANT)
    Q_PROPERTY(quint16 inputCardNumber READ inputCardNumber CONSTANT)
    Q_PROPERTY(UserInterface::CardTypeClass::CardType outputCardType READ outputCardType CONSTANT)
    Q_PROPERTY(quint16 outputCardNumber READ outputCardNumber CONSTANT)
    Q_PROPERTY(UserInterface::ReceiverSocketModel* receiverSocketModel READ receiverSocketModel CONSTANT)
    Q_PROPERTY(UserInterface::SenderSocketModel* senderSocketModel READ senderSocketModel CONSTANT)
    Q_PROPERTY(bool conformsToHardware READ conformsToHardware NOTIFY conformsToHardwareChanged)

public:
    // Either core card may be empty. The types and numbers are passed in rather than read from the
    // cards, so a slot without a card can still be described.
    Card(const std::weak_ptr<KestruneCore::ICard>& inputCard, const std::weak_ptr<KestruneCore::ICard>& outputCard,
         CardTypeClass::CardType inputCardType, quint16 inputCardNumber, CardTypeClass::CardType outputCardType,
         quint16 outputCardNumber, const QList<ReceiverSocket*>& receivers, const QList<SenderSocket*>& senders,
         QObject* parent = nullptr);

    CardTypeClass::CardType inputCardType() const;
    quint16 inputCardNumber() const;
    CardTypeClass::CardType outputCardType() const;
    quint16 outputCardNumber() const;
    ReceiverSocketModel* receiverSocketModel() const;
    SenderSocketModel* senderSocketModel() const;
    bool conformsToHardware() const;

    // An index outside the model gives null, so callers test the result and need not compare with
    // the count first. The return type carries its namespace because moc records it as written.
    Q_INVOKABLE UserInterface::ReceiverSocket* receiverSocketAt(int index) const;
    Q_INVOKABLE UserInterface::SenderSocket* senderSocketAt(int index) const;
    Q_INVOKABLE bool hasReceiverSockets() const;
    Q_INVOKABLE bool hasSenderSockets() const;

signals:
    void conformsToHardwareChanged();

private:
    // Weak, so a row on screen does not keep a core card alive.
    std::weak_ptr<KestruneCore::ICard> m_inputCard;
    std::weak_ptr<KestruneCore::ICard> m_outputCard;
    // Const, in keeping with the CONSTANT properties: a view may read them once and never again.
    const CardTypeClass::CardType m_inputCardType;
    const quint16 m_inputCardNumber;
    const CardTypeClass::CardType m_outputCardType;
    const quint16 m_outputCardNumber;
    // Every socket lookup and count goes through these models, so they must live as long as the
    // card is in use.
    ReceiverSocketModel* m_receiverSocketModel;
    SenderSocketModel* m_senderSocketModel;
};

} // namespace UserInterface
