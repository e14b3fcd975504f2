#pragma once

#include "exo/cards/IExoCardListener.h"

namespace Quorvel::EXO {

class ExoMessage;

// Receives every message of a generic card that the card base does not handle, and its
// status data as a card-status message.
class IGenericExoCardListener : public IExoCardListener
{
public:
    ~IGenericExoCardListener() override = default;
    virtual void handle(const ExoMessage& message) = 0;
};

} // namespace Quorvel::EXO
