#pragma once

#include "core/io/Card.h"
#include "core/io/IExoCardFactory.h"

#include <QString>
#include <QStringList>

// Makes empty real cards on the expansion port type, as the card control does, and keeps
// each request as "card(number, type)".
class FakeExoCardFactory : public Kestrune::Core::IExoCardFactory
{
public:
    std::shared_ptr<KestruneCore::ICard> createExoCard(unsigned short cardNumber,
                                                       Kestrune::Core::CardType cardType) const override
    {
        calls << QStringLiteral("card(%1, %2)").arg(cardNumber).arg(int(cardType));
        return std::make_shared<KestruneCore::Card>(Kestrune::Core::PortType::PortExo, cardNumber, cardType,
                                                    std::vector<std::shared_ptr<KestruneCore::IReceiverSocket>>{},
                                                    std::vector<std::shared_ptr<KestruneCore::ISenderSocket>>{});
    }

    mutable QStringList calls;
};
