#pragma once

#include "exo/cards/IExoCardListener.h"
#include "exo/cards/SrcDirection.h"

namespace Quorvel::EXO {

// Listener of the cards that report their automatic sample-rate conversion.
class IExoAutoSrcCardListener : public IExoCardListener
{
public:
    ~IExoAutoSrcCardListener() override = default;
    virtual void cardSrcErrorChanged(bool error) = 0;
    virtual void cardSrcDirectionChanged(SrcDirection direction) = 0;
};

} // namespace Quorvel::EXO
