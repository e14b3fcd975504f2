#include "exo/ExoMessageParser.h"

#include "exo/ExoMessage.h"
#include "exo/IExoMessageHandler.h"

namespace Quorvel::EXO {

namespace {
constexpr std::size_t MinimumFrameBytes = 4;
constexpr std::uint8_t MinimumLength = 3;
// A card running its application answers the boot-loader probe with this byte, so a
// leading one is dropped without a report.
constexpr std::uint8_t BootLoaderProbeAnswer = 0xAA;
}

void ExoMessageParser::parse(std::vector<std::uint8_t>& buffer, IExoMessageHandler* handler)
{
    if (buffer.size() < MinimumFrameBytes)
        return;

    std::vector<std::uint8_t> invalid;
    // A frame leaves the buffer before its handler call: the handler may belong to the
    // buffer's owner and look at it.
    while (buffer.size() >= MinimumFrameBytes) {
        const std::uint8_t length = buffer.front();
        if (length < MinimumLength) {
            buffer.erase(buffer.begin());
            continue;
        }
        if (buffer.size() <= length)
            break;

        std::uint8_t sum = 0;
        for (std::size_t i = 0; i < length; ++i)
            sum = static_cast<std::uint8_t>(sum + buffer[i]);

        if (sum == buffer[length]) {
            if (!invalid.empty()) {
                handler->handleInvalidData(invalid);
                invalid.clear();
            }
            ExoMessage message = ExoMessage::fromFrame(buffer.data(), length);
            buffer.erase(buffer.begin(), buffer.begin() + length + 1);
            handler->handleMessage(message);
        } else {
            if (!(length == BootLoaderProbeAnswer && invalid.empty()))
                invalid.push_back(length);
            buffer.erase(buffer.begin());
        }
    }

    if (!invalid.empty())
        handler->handleInvalidData(invalid);
}

} // namespace Quorvel::EXO
