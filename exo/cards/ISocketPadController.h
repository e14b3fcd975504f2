#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Cards whose input sockets have a pad.
class ISocketPadController
{
public:
    virtual ~ISocketPadController() = default;
    virtual void setSocketInputPad(std::uint8_t socket, bool on) = 0;
};

} // namespace Quorvel::EXO
