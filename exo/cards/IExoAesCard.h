#pragma once

#include "exo/cards/IExoCard.h"

#include <cstdint>

namespace Quorvel::EXO {

// The AES card (code 23): sample-rate conversion per input.
class IExoAesCard : public IExoCard
{
public:
    ~IExoAesCard() override = default;
    virtual void setInputSrc(std::uint8_t input, bool on) = 0;
};

} // namespace Quorvel::EXO
