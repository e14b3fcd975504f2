#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Cards whose input sockets have a gain the host sets.
class ISocketGainController
{
public:
    virtual ~ISocketGainController() = default;
    virtual void setSocketGain(std::uint8_t socket, float gain) = 0;
};

} // namespace Quorvel::EXO
