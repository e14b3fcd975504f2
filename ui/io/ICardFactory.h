#pragma once

#include "core/io/DeviceType.h"

#include <QtPlugin>

#include <memory>

class QObject;

namespace KestruneCore {
class ICard;
}

namespace UserInterface {

class Card;

class ICardFactory
{
public:
    virtual ~ICardFactory() = default;

    virtual Card* createCardFor(Kestrune::Core::DeviceType deviceType, const std::weak_ptr<KestruneCore::ICard>& card,
                                QObject* parent) = 0;
    // One slot of a rack holding one card.
    virtual Card* createRackCardFor(quint16 number, const std::weak_ptr<KestruneCore::ICard>& card,
                                    QObject* parent) = 0;
    // One slot of a rack pairing an input card with an output card.
    virtual Card* createRackCardFor(quint16 inputNumber, quint16 outputNumber,
                                    const std::weak_ptr<KestruneCore::ICard>& inputCard,
                                    const std::weak_ptr<KestruneCore::ICard>& outputCard, bool markHalfEmpty,
                                    QObject* parent) = 0;
};

} // namespace UserInterface

Q_DECLARE_INTERFACE(UserInterface::ICardFactory, "ICardFactory")
