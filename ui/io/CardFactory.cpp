/*
 * Builds card rows from core cards: it collects facades for a card's sockets, settles the type of
 * each side and passes both to a new Card. Ordinary cards fill both sides from one core card,
 * while rack slots take one card or a pair. Every create method returns a row even if the core
 * card is gone, so callers get an entry for an empty slot too. The weak pointers are locked for
 * the duration of a call, which keeps the core card alive while its sockets are read.
 */
#include "ui/io/CardFactory.h"

#include "core/io/ICard.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "ui/io/Card.h"
#include "ui/io/ISocketFactory.h"

namespace UserInterface {

namespace {
// Converts by number alone, so both enums must give the same value to the same card type; a change
// to one has to be made in the other.
CardTypeClass::CardType typeOf(const KestruneCore::ICard& card)
{
    return static_cast<CardTypeClass::CardType>(card.cardType());
}
} // namespace

CardFactory::CardFactory(ISocketFactory* socketFactory, QObject* parent)
    : QObject(parent)
    , m_socketFactory(socketFactory)
{
}

QList<ReceiverSocket*> CardFactory::receiversOf(const KestruneCore::ICard& card, QObject* parent) const
{
    QList<ReceiverSocket*> made;
    for (const std::shared_ptr<KestruneCore::IReceiverSocket>& socket : card.receiverSockets()) {
        // Skipped entries leave no gap: if the third of 8 sockets is null, 7 facades result and
        // the fourth socket gets index 2. An index in this list is therefore not always the core's
        // index.
        if (!socket)
            continue;
        if (ReceiverSocket* facade = m_socketFactory->createReceiverSocketFor(socket, parent))
            made << facade;
    }
    return made;
}

QList<SenderSocket*> CardFactory::sendersOf(const KestruneCore::ICard& card, QObject* parent) const
{
    QList<SenderSocket*> made;
    for (const std::shared_ptr<KestruneCore::ISenderSocket>& socket : card.senderSockets()) {
        if (!socket)
            continue;
        if (SenderSocket* facade = m_socketFactory->createSenderSocketFor(socket, parent))
            made << facade;
    }
    return made;
}

Card* CardFactory::createCardFor(Kestrune::Core::DeviceType deviceType, const std::weak_ptr<KestruneCore::ICard>& card,
                                 QObject* parent)
{
    const auto core = card.lock();
    // A card that is gone gives a row of type None with number 0 on both sides and no sockets.
    if (!core)
        return new Card({}, {}, CardTypeClass::None, 0, CardTypeClass::None, 0, {}, {}, parent);
    // Channel outputs only send.
    const QList<ReceiverSocket*> receivers =
        deviceType == Kestrune::Core::DeviceType::Channel ? QList<ReceiverSocket*>() : receiversOf(*core, parent);
    const QList<SenderSocket*> senders = sendersOf(*core, parent);
    // The same core card, type and number serve as input and output side.
    return new Card(card, card, typeOf(*core), core->cardNumber(), typeOf(*core), core->cardNumber(), receivers,
                    senders, parent);
}

Card* CardFactory::createRackCardFor(quint16 number, const std::weak_ptr<KestruneCore::ICard>& card, QObject* parent)
{
    const auto core = card.lock();
    // The slot keeps its number and is marked Empty, so it still shows in the rack. The output
    // side is None with number 0, as this slot has no output side at all.
    if (!core)
        return new Card(card, {}, CardTypeClass::Empty, number, CardTypeClass::None, 0, {}, {}, parent);
    return new Card(card, {}, typeOf(*core), number, CardTypeClass::None, 0, receiversOf(*core, parent),
                    sendersOf(*core, parent), parent);
}

Card* CardFactory::createRackCardFor(quint16 inputNumber, quint16 outputNumber,
                                     const std::weak_ptr<KestruneCore::ICard>& inputCard,
                                     const std::weak_ptr<KestruneCore::ICard>& outputCard, bool markHalfEmpty,
                                     QObject* parent)
{
    QList<ReceiverSocket*> receivers;
    QList<SenderSocket*> senders;
    CardTypeClass::CardType inputType = CardTypeClass::Empty;
    CardTypeClass::CardType outputType = CardTypeClass::Empty;
    // The input card's sockets go in first, so they come before the output card's in both lists;
    // swapping the two blocks would shift the indexes.
    if (const auto input = inputCard.lock()) {
        inputType = typeOf(*input);
        receivers << receiversOf(*input, parent);
        senders << sendersOf(*input, parent);
    }
    if (const auto output = outputCard.lock()) {
        receivers << receiversOf(*output, parent);
        senders << sendersOf(*output, parent);
        outputType = typeOf(*output);
    } else {
        // With no output card, receivers can only have come from the input card, which then also
        // gives the output side its type. This has to happen before the input type may be cleared
        // below.
        outputType = receivers.isEmpty() ? CardTypeClass::Empty : inputType;
    }
    // The input side counts as filled only if there is something that sends. A lone input card
    // with receivers but no senders thus ends as Empty on the input side and as its own type on
    // the output side.
    if (senders.isEmpty())
        inputType = CardTypeClass::Empty;
    // True if exactly one side is Empty. An input card with senders only and no output card has
    // the output side turned from Empty into InvalidCardType; two empty sides stay Empty.
    if (markHalfEmpty && (inputType == CardTypeClass::Empty) != (outputType == CardTypeClass::Empty)) {
        if (inputType == CardTypeClass::Empty)
            inputType = CardTypeClass::InvalidCardType;
        else
            outputType = CardTypeClass::InvalidCardType;
    }
    return new Card(inputCard, outputCard, inputType, inputNumber, outputType, outputNumber, receivers, senders,
                    parent);
}

} // namespace UserInterface
