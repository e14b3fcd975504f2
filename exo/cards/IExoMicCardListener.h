/*
 * Callback interface for the gain and phantom power of mic sockets, each reported per socket.
 */
#pragma once

#include "exo/cards/IExoCardListener.h"

#include <cstdint>

namespace Quorvel::EXO {

class IExoMicCardListener : public IExoCardListener
{
public:
    ~IExoMicCardListener() override = default;
    // Same signature as in IExoMadiCardListener, so a class deriving from both serves both with
    // one override.
    virtual void socketGainChanged(std::uint8_t socket, float gain) = 0;
    virtual void socketPhantomPowerChanged(std::uint8_t socket, bool on) = 0;
};

} // namespace Quorvel::EXO
