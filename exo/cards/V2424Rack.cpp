/*
 * Holds the state of one rack: its identity, read once from a discovery reply, its socket settings
 * and texts, and the progress of mic-pre setup and updates. Setters take local socket numbers and
 * mark the socket's card dirty when a known value changes; the dirty and card-number queries take
 * card-wide numbers and subtract the rack's offset. Nothing is sent from here: the protocol
 * handler reads the dirty flags, sends a card's settings and clears them. setSockets must run
 * before sockets can be set, since the lists are sized there.
 */
#include "exo/cards/V2424Rack.h"

#include "exo/cards/V2424Message.h"
#include "exo/cards/V2424MicPreGain.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::EXO {

namespace {
// Positions in a discovery reply.
constexpr std::size_t MacStart = 4;
constexpr std::size_t RackCodeByte = 10;
constexpr std::size_t MajorByte = 11;
constexpr std::size_t MinorByte = 12;
constexpr std::size_t PortByte = 13;
constexpr std::size_t VariantStart = 14;

constexpr std::uint32_t K7StageCode = 16;
constexpr std::uint32_t K8WallLcdCode = 32;
// Values of the first variant byte that mark a type 2 rack.
constexpr std::uint8_t Type2Variants[] = {13, 17};
constexpr float MinimumGain = 5.0f;
constexpr float MaximumGain = 60.0f;
constexpr float GainChangeThreshold = 0.001f;
constexpr int UpdateInitTimeouts = 2;
} // namespace

// The two firmware bytes are ASCII digits, so '2' is stored as 2. A reply that is too short still
// builds a rack, as bytes past its end read 0.
V2424Rack::V2424Rack(const V2424Message& reply)
    : m_rackCode(reply.byteAt(RackCodeByte))
    , m_firmwareMajor(static_cast<std::uint8_t>(reply.byteAt(MajorByte) - '0'))
    , m_firmwareMinor(static_cast<std::uint8_t>(reply.byteAt(MinorByte) - '0'))
    , m_portNumber(reply.byteAt(PortByte))
{
    for (std::size_t i = 0; i < m_macAddress.size(); ++i)
        m_macAddress[i] = reply.byteAt(MacStart + i);
    for (std::size_t i = 0; i < m_variant.size(); ++i)
        m_variant[i] = reply.byteAt(VariantStart + i);
}

void V2424Rack::setSockets(std::size_t inputs, std::size_t outputs)
{
    m_micPreSockets.assign(inputs, MicPreSocket());
    m_outputSockets.assign(outputs, OutputSocket());
    // Rounds up, so a last card with fewer sockets still counts. Cards start dirty, so their first
    // settings get sent, and not ready until a confirmation arrives. A second call discards stored
    // settings and texts.
    const std::size_t cards = (inputs + SocketsPerCard - 1) / SocketsPerCard;
    m_dirty.assign(cards, true);
    m_cardReady.assign(cards, false);
    m_micPreMessageIds.assign(cards, 0);
}

std::uint32_t V2424Rack::firmwareVersion() const
{
    // The major version is the high byte, so versions compare as plain numbers: 2.5 gives 2 * 256
    // + 5 = 517, above 2.4 with 516.
    return std::uint32_t(m_firmwareMajor) * 256 + m_firmwareMinor;
}

V2424RackType V2424Rack::getRackType() const
{
    switch (m_rackCode) {
    case K7StageCode: return V2424RackType::K7Stage;
    case K8WallLcdCode: return V2424RackType::K8WallLcd;
    // An unknown code counts as a K8Wall instead of an error.
    default: return V2424RackType::K8Wall;
    }
}

bool V2424Rack::isType2() const
{
    return std::find(std::begin(Type2Variants), std::end(Type2Variants), m_variant[0]) != std::end(Type2Variants);
}

std::uint8_t V2424Rack::socketOffset(IODirection dir) const
{
    return dir == IODirection::Input ? m_inputOffset : m_outputOffset;
}

void V2424Rack::setSocketOffset(std::uint8_t offset, IODirection dir)
{
    (dir == IODirection::Input ? m_inputOffset : m_outputOffset) = offset;
}

std::uint8_t V2424Rack::socketCount(IODirection dir) const
{
    return static_cast<std::uint8_t>(dir == IODirection::Input ? m_micPreSockets.size() : m_outputSockets.size());
}

std::uint8_t V2424Rack::cardNumber(std::uint8_t socket, IODirection dir) const
{
    // The difference is cut to one byte, so a socket below the offset wraps instead of turning
    // negative: socket 5 with offset 8 gives 253 before the division. Methods that index by card
    // therefore check the number against their list.
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(socket - socketOffset(dir)) / SocketsPerCard);
}

std::size_t V2424Rack::inputCard(std::uint8_t socket) const
{
    return cardNumber(socket, IODirection::Input);
}

void V2424Rack::markDirty(std::size_t local)
{
    const std::size_t card = local / SocketsPerCard;
    if (card < m_dirty.size())
        m_dirty[card] = true;
}

void V2424Rack::setGain(std::size_t local, float gain)
{
    if (local >= m_micPreSockets.size())
        return;
    MicPreSocket& socket = m_micPreSockets[local];
    // The first value does not mark the card, which setSockets has already left dirty. After that,
    // 20 to 20.5 marks it, while 20 to 20.0005 is stored without marking.
    if (socket.gainSet && std::fabs(socket.gain - gain) > GainChangeThreshold)
        markDirty(local);
    socket.gainSet = true;
    socket.gain = gain;
}

void V2424Rack::setPhantom(std::size_t local, bool on)
{
    if (local >= m_micPreSockets.size())
        return;
    MicPreSocket& socket = m_micPreSockets[local];
    if (socket.phantomSet && socket.phantomPower != std::uint8_t(on))
        markDirty(local);
    socket.phantomSet = true;
    socket.phantomPower = on ? 1 : 0;
}

void V2424Rack::setInputPad(std::size_t local, bool on)
{
    if (local >= m_micPreSockets.size())
        return;
    MicPreSocket& socket = m_micPreSockets[local];
    if (socket.padSet && socket.pad != std::uint8_t(on))
        markDirty(local);
    socket.padSet = true;
    socket.pad = on ? 1 : 0;
}

// Gives 5 for 3, 60 for 70 and 5 for a NaN.
float V2424Rack::gainInRange(float gain)
{
    // A NaN passes a clamp unchanged.
    return std::isnan(gain) ? MinimumGain : std::clamp(gain, MinimumGain, MaximumGain);
}

// True once gain, pad and phantom power have each been set at least once on the card's sockets.
// The second bound handles a last card that is not full; a card past the end has no sockets to
// check and gives true.
bool V2424Rack::micPreSettingsInitialized(std::size_t card) const
{
    const std::size_t first = card * SocketsPerCard;
    for (std::size_t local = first; local < first + SocketsPerCard && local < m_micPreSockets.size(); ++local) {
        const MicPreSocket& socket = m_micPreSockets[local];
        if (!socket.gainSet || !socket.padSet || !socket.phantomSet)
            return false;
    }
    return true;
}

// The flag belongs to the whole card, so any of its sockets gives the same answer; an unknown card
// is never dirty.
bool V2424Rack::micPreSettingsDirty(std::uint8_t socket) const
{
    const std::size_t card = inputCard(socket);
    return card < m_dirty.size() && m_dirty[card];
}

void V2424Rack::clearMicPreSettingsDirtyFlag(std::uint8_t socket)
{
    const std::size_t card = inputCard(socket);
    if (card < m_dirty.size())
        m_dirty[card] = false;
}

// Makes the current gains the reference for the next comparison in the protocol handler, so call
// it after the digital gains have been sent.
void V2424Rack::storePreviousGains(std::size_t card)
{
    const std::size_t first = card * SocketsPerCard;
    for (std::size_t local = first; local < first + SocketsPerCard && local < m_micPreSockets.size(); ++local)
        m_micPreSockets[local].previousGain = m_micPreSockets[local].gain;
}

void V2424Rack::storeMicPreMessageId(std::size_t card, std::uint8_t id)
{
    if (card < m_micPreMessageIds.size())
        m_micPreMessageIds[card] = id;
}

bool V2424Rack::isCardReady(std::size_t card) const
{
    return card < m_cardReady.size() && m_cardReady[card];
}

// Finds the card by the id stored when its settings were sent. The first match wins, and an id
// that matches no card changes nothing.
void V2424Rack::setCardReady(std::uint8_t messageId)
{
    for (std::size_t card = 0; card < m_micPreMessageIds.size(); ++card) {
        if (m_micPreMessageIds[card] == messageId) {
            m_cardReady[card] = true;
            return;
        }
    }
}

bool V2424Rack::allCardsReady() const
{
    // Also true for a rack without mic-pre cards, which has nothing to wait for.
    return std::all_of(m_cardReady.begin(), m_cardReady.end(), [](bool ready) { return ready; });
}

void V2424Rack::setLCDSocketData(std::size_t local, IODirection dir, const std::string& text, LCDColour colour)
{
    // Text is stored at exactly 8 bytes, cut or padded. A socket past the end of its list is
    // ignored.
    if (dir == IODirection::Input && local < m_micPreSockets.size()) {
        m_micPreSockets[local].socketText = v2424LcdText(text);
        m_micPreSockets[local].socketTextColour = colour;
    } else if (dir == IODirection::Output && local < m_outputSockets.size()) {
        m_outputSockets[local].socketText = v2424LcdText(text);
        m_outputSockets[local].socketTextColour = colour;
    }
}

void V2424Rack::setLCDChannelData(std::size_t local, IODirection dir, const std::string& text, LCDColour colour)
{
    if (dir == IODirection::Input && local < m_micPreSockets.size()) {
        m_micPreSockets[local].channelText = v2424LcdText(text);
        m_micPreSockets[local].channelTextColour = colour;
    } else if (dir == IODirection::Output && local < m_outputSockets.size()) {
        m_outputSockets[local].channelText = v2424LcdText(text);
        m_outputSockets[local].channelTextColour = colour;
    }
}

void V2424Rack::enterUpdate()
{
    // Two flags, because initialization ends before the update does: the first blocks changes to
    // the rack until exitUpdate, the second covers just the opening phase.
    m_updating = true;
    m_updateInitializing = true;
    m_updateInitTimeouts = 0;
}

void V2424Rack::incrementUpdateInitTimeoutCount()
{
    // The old count is compared, so the first two timeouts are tolerated and the third ends
    // initialization. The rack still counts as updating until exitUpdate is called.
    if (m_updateInitTimeouts++ >= UpdateInitTimeouts)
        m_updateInitializing = false;
}

void V2424Rack::exitUpdate()
{
    m_updating = false;
    m_updateInitializing = false;
}

} // namespace Quorvel::EXO
