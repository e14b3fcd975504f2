#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Cards whose input sockets can feed phantom power.
class ISocketPhantomPowerController
{
public:
    virtual ~ISocketPhantomPowerController() = default;
    virtual void setSocketPhantomPower(std::uint8_t socket, bool on) = 0;
};

} // namespace Quorvel::EXO
