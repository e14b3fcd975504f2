/*
 * Adds to the common card reports the sample-rate conversion state of a single input.
 */
#pragma once

#include "exo/cards/IExoCardListener.h"

#include <cstdint>

namespace Quorvel::EXO {

class IExoAesCardListener : public IExoCardListener
{
public:
    ~IExoAesCardListener() override = default;
    virtual void inputSocketSrcChanged(std::uint8_t input, bool on) = 0;
};

} // namespace Quorvel::EXO
