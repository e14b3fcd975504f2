#pragma once

#include <cstdint>
#include <vector>

namespace Quorvel::EXO {

class ExoMessage;

// Sink of the frame parser: each valid frame, and the bytes it had to throw away.
class IExoMessageHandler
{
public:
    virtual ~IExoMessageHandler() = default;
    virtual void handleMessage(const ExoMessage& message) = 0;
    virtual void handleInvalidData(const std::vector<std::uint8_t>& bytes) = 0;
};

} // namespace Quorvel::EXO
