#pragma once

#include <cstdint>
#include <vector>

namespace Quorvel::EXO {

class IExoMessageHandler;

// Cuts EXO frames out of the bytes received so far.
class ExoMessageParser
{
public:
    // Consumes complete frames and discarded bytes from the front of `buffer`, leaving an
    // incomplete frame for the next call. Bytes that fail are reported before the next
    // valid frame; each frame leaves the buffer before the handler sees it.
    static void parse(std::vector<std::uint8_t>& buffer, IExoMessageHandler* handler);
};

} // namespace Quorvel::EXO
