/*
 * Builds the byte payloads that carry a rack's mic-pre settings and display texts. Both functions
 * read the state held by the rack and change nothing in it. An empty result means there is nothing
 * to send.
 */
#include "exo/cards/V2424RackPayloads.h"

#include "exo/cards/V2424MicPreGain.h"
#include "exo/cards/V2424Rack.h"

namespace Quorvel::EXO {

namespace {
constexpr std::size_t MicPrePayloadSize = 11;
// Where each socket's analogue gain code goes, socket 0 first.
constexpr std::size_t GainPositions[] = {10, 9, 7, 6, 5, 4, 2, 1};
// Flag bytes: sockets 7 to 4, then 3 to 0, highest socket in the top bits.
constexpr std::size_t HighFlags = 3;
// Together with the card number in byte 0 and the gain positions, the two flag bytes fill all 11
// bytes.
constexpr std::size_t LowFlags = 8;

// Serves both socket types, which share these member names. Texts go out at their stored length,
// so two 8-character texts and two colour bytes make 18 bytes. Each colour is cut to its low byte.
template<typename Socket>
void appendTexts(std::vector<std::uint8_t>& payload, const Socket& socket)
{
    payload.insert(payload.end(), socket.channelText.begin(), socket.channelText.end());
    payload.insert(payload.end(), socket.socketText.begin(), socket.socketText.end());
    payload.push_back(static_cast<std::uint8_t>(socket.channelTextColour));
    payload.push_back(static_cast<std::uint8_t>(socket.socketTextColour));
}
} // namespace

std::vector<std::uint8_t> GetMicPreData(const std::shared_ptr<V2424Rack>& rack, std::uint8_t socket)
{
    if (!rack)
        return {};
    const std::uint8_t card = rack->cardNumber(socket, V2424Rack::IODirection::Input);
    // The range check comes first, so the settings are queried only for a card the rack has.
    if (card >= rack->numberOfMicPreCards() || !rack->micPreSettingsInitialized(card))
        return {};
    const auto& sockets = rack->getMicPreSockets();
    // Starts at zero because the flags are merged in with OR.
    std::vector<std::uint8_t> payload(MicPrePayloadSize, 0);
    payload[0] = card;
    for (std::size_t i = 0; i < V2424Rack::SocketsPerCard; ++i) {
        const std::size_t local = card * V2424Rack::SocketsPerCard + i;
        if (local >= sockets.size())
            break;
        const V2424Rack::MicPreSocket& micPre = sockets[local];
        payload[GainPositions[i]] = v2424AnalogueGainCode(micPre.gain);
        // Socket i takes bits 2 * (i mod 4) (phantom) and the bit above (pad).
        const auto shift = static_cast<unsigned>(2 * (i % 4));
        // Socket 5 with both phantom and pad on has flags 3 and shift 2, which adds 12 to byte 3.
        const auto flags = static_cast<std::uint8_t>((micPre.phantomPower ? 1 : 0) | (micPre.pad ? 2 : 0));
        payload[i < 4 ? LowFlags : HighFlags] |= static_cast<std::uint8_t>(flags << shift);
    }
    return payload;
}

std::vector<std::uint8_t> getLCDData(const std::shared_ptr<V2424Rack>& rack, std::uint8_t socket, bool isInput)
{
    if (!rack)
        return {};
    const auto dir = isInput ? V2424Rack::IODirection::Input : V2424Rack::IODirection::Output;
    // A socket below the offset wraps to a high index: 30 - 32 gives 254, which the size checks
    // below refuse on a rack with fewer sockets.
    const auto index = static_cast<std::uint8_t>(socket - rack->socketOffset(dir));
    std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(isInput ? 1 : 0), index};
    if (isInput) {
        if (index >= rack->getMicPreSockets().size())
            return {};
        appendTexts(payload, rack->getMicPreSockets()[index]);
    } else {
        if (index >= rack->getOutputSockets().size())
            return {};
        appendTexts(payload, rack->getOutputSockets()[index]);
    }
    return payload;
}

} // namespace Quorvel::EXO
