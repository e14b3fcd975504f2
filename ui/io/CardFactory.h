/*
 * Declares the factory for card rows, with one method for ordinary cards and two overloads for
 * rack slots. The socket facades come from the given socket factory.
 */
#pragma once

#include "ui/io/ICardFactory.h"

#include <QList>
#include <QObject>

namespace UserInterface {

class ISocketFactory;
class ReceiverSocket;
class SenderSocket;

class CardFactory : public QObject, public ICardFactory
{
    Q_OBJECT
    Q_INTERFACES(UserInterface::ICardFactory)

public:
    explicit CardFactory(ISocketFactory* socketFactory, QObject* parent = nullptr);

    Card* createCardFor(Kestrune::Core::DeviceType deviceType, const std::weak_ptr<KestruneCore::ICard>& card,
                        QObject* parent) override;
    // For a slot with one card; number is the slot's number on display, not the core card's own.
    Card* createRackCardFor(quint16 number, const std::weak_ptr<KestruneCore::ICard>& card, QObject* parent) override;
    // For a slot with an input and an output card. With markHalfEmpty set, the empty side of a
    // half-filled slot is typed InvalidCardType.
    Card* createRackCardFor(quint16 inputNumber, quint16 outputNumber,
                            const std::weak_ptr<KestruneCore::ICard>& inputCard,
                            const std::weak_ptr<KestruneCore::ICard>& outputCard, bool markHalfEmpty,
                            QObject* parent) override;

private:
    // A socket already gone when its card is made is left out: every entry of a card's
    // lists is a socket.
    QList<ReceiverSocket*> receiversOf(const KestruneCore::ICard& card, QObject* parent) const;
    QList<SenderSocket*> sendersOf(const KestruneCore::ICard& card, QObject* parent) const;

    // Used for every socket of every card made, so it must outlive those calls.
    ISocketFactory* m_socketFactory;
};

} // namespace UserInterface
