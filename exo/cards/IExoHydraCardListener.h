/*
 * Adds to the common card reports the id that IExoHydraCard::setHydraId sets.
 */
#pragma once

#include "exo/cards/IExoCardListener.h"

#include <cstdint>

namespace Quorvel::EXO {

class IExoHydraCardListener : public IExoCardListener
{
public:
    ~IExoHydraCardListener() override = default;
    virtual void hydraIdChanged(std::uint8_t id) = 0;
};

} // namespace Quorvel::EXO
