#pragma once

#include "exo/cards/IExoCard.h"

namespace Quorvel::EXO {

class ExoMessage;

// A card without a class of its own: the host may send it any prepared frame.
class IGenericExoCard : public IExoCard
{
public:
    ~IGenericExoCard() override = default;
    using IExoCard::sendMessage;
    virtual void sendMessage(const ExoMessage& message) = 0;
};

} // namespace Quorvel::EXO
