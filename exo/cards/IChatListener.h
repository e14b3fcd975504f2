#pragma once

#include <cstdint>

namespace Quorvel::EXO {

class PilotraMessage;

// Receives the Pilotra chat messages that arrive at a card.
class IChatListener
{
public:
    virtual ~IChatListener() = default;
    // `deviceId` is the device byte of the frame that carried the message.
    virtual void messageReceived(std::uint8_t deviceId, const PilotraMessage& message) = 0;
};

} // namespace Quorvel::EXO
