#pragma once

#include "exo/cards/IExoCard.h"

#include <cstdint>

namespace Quorvel::EXO {

// The Hydra card (code 29): its one setting is its Optocore network id.
class IExoHydraCard : public IExoCard
{
public:
    ~IExoHydraCard() override = default;
    virtual void setHydraId(std::uint8_t id) = 0;
};

} // namespace Quorvel::EXO
