/*
 * Admits a stage rack from its discovery reply, chooses its id and socket offsets, and tracks it
 * by that id until it is lost or removed. addRack parks the rack in m_newRack; assignNewRack moves
 * it to m_racks, the list the lookups and the presence sweep work on. The sweep,
 * handleRackPresence, moves silent racks to m_disconnectedRacks, from which
 * reinstateDisconnectedRack can bring them back. One rack waits at a time, so the next reply is
 * refused until the waiting rack is assigned or given up.
 */
#include "exo/cards/V2424RackManager.h"

#include "exo/cards/K7StageBox.h"
#include "exo/cards/K8WallLCD.h"
#include "exo/cards/V2424Message.h"

#include <algorithm>

namespace Quorvel::EXO {

namespace {
constexpr std::uint8_t DiscoveryReplyLength = 17;
// The length byte does not count itself, so a whole reply is 17 + 1 = 18 bytes.
constexpr std::size_t DiscoveryReplySize = DiscoveryReplyLength + 1;
constexpr std::size_t RackCodeByte = 10;
constexpr std::uint8_t K7StageCode = 16;
constexpr std::uint8_t K8WallLcdCode = 32;
// Replies to let pass while a discovered rack waits for its id before it is given up.
constexpr std::uint8_t RepliesBeforeGivingUp = 5;
// Each base owns two ids and the sockets from 32 times the base on.
constexpr std::uint8_t IdsPerBase = 2;
constexpr std::uint8_t SocketsPerBase = 32;

// List is deduced as const or not, so const lookups and the callers that erase share this one
// search.
template<typename List>
auto findId(List& racks, std::uint8_t id)
{
    return std::find_if(racks.begin(), racks.end(), [id](const auto& rack) { return rack->getAssignedId() == id; });
}
} // namespace

bool V2424RackManager::addRack(const V2424Message& message)
{
    // A reply shorter than its length byte says is refused as well.
    if (message.getMessageLength() != DiscoveryReplyLength || message.getSize() != DiscoveryReplySize
        || message.getDeviceId() != V2424Message::AllDevices)
        return false;

    // With the count at 0, five replies are refused while a rack waits. The sixth drops the
    // waiting rack and is then considered as a new rack itself.
    if (m_newRack) {
        if (m_repliesWhileWaiting < RepliesBeforeGivingUp) {
            ++m_repliesWhileWaiting;
            return false;
        }
        m_newRack.reset();
        m_newRackId = 0;
        m_repliesWhileWaiting = 0;
    }

    switch (message.byteAt(RackCodeByte)) {
    case K8WallLcdCode: m_newRack = std::make_shared<K8WallLCD>(message); break;
    case K7StageCode: m_newRack = std::make_shared<K7StageBox>(message); break;
    default: break;
    }
    // An unknown rack code creates nothing, so m_newRack is still empty here.
    if (!m_newRack)
        return false;

    // A rack restarting after its update answers the discovery as a new rack.
    const std::uint8_t port = m_newRack->portNumber();
    // This has to precede the choice of the id: the old entry would otherwise still hold its id
    // and push the restarted rack to the next one, or off the base.
    m_racks.erase(std::remove_if(m_racks.begin(), m_racks.end(),
                                 [port](const RackPtr& rack) { return rack->isUpdating() && rack->portNumber() == port; }),
                  m_racks.end());

    determineRackIdAndSetSocketOffsets();
    // A lost rack with the same id must not be reinstated beside the new one, as two listed racks
    // would then answer to one id.
    if (m_newRack)
        removeRackFromDisconnectedList(m_newRackId);
    return true;
}

void V2424RackManager::determineRackIdAndSetSocketOffsets()
{
    if (!m_newRack)
        return;
    // With redundancy every rack shares base 0, whichever port it reports. Without it the port is
    // the base: port 1 owns ids 2 and 3 and the sockets from 32 on.
    const std::uint8_t base = m_redundancy ? 0 : m_newRack->portNumber();
    const auto firstId = static_cast<std::uint8_t>(IdsPerBase * base);
    const auto endId = static_cast<std::uint8_t>(firstId + IdsPerBase);
    std::uint8_t id = firstId;
    auto inputOffset = static_cast<std::uint8_t>(SocketsPerBase * base);
    std::uint8_t outputOffset = inputOffset;
    // Each id already held moves the new rack behind its holder's sockets. On base 1 with id 2
    // held by a rack of 16 inputs, the new rack gets id 3 and input offset 32 + 16 = 48. Inputs
    // and outputs advance separately because a rack's two counts can differ.
    for (auto held = findId(m_racks, id); held != m_racks.end(); held = findId(m_racks, id)) {
        ++id;
        if (id == endId)
            break;
        inputOffset = static_cast<std::uint8_t>(inputOffset + (*held)->socketCount(IODirection::Input));
        outputOffset = static_cast<std::uint8_t>(outputOffset + (*held)->socketCount(IODirection::Output));
    }
    if (id == endId || findId(m_racks, id) != m_racks.end()) {
        // No id is free on this base.
        m_newRack.reset();
        m_newRackId = 0;
        return;
    }
    m_newRackId = id;
    m_newRack->setSocketOffset(inputOffset, IODirection::Input);
    m_newRack->setSocketOffset(outputOffset, IODirection::Output);
}

void V2424RackManager::removeRackFromDisconnectedList(std::uint8_t id)
{
    const auto found = findId(m_disconnectedRacks, id);
    if (found != m_disconnectedRacks.end())
        m_disconnectedRacks.erase(found);
}

V2424RackType V2424RackManager::newRackType() const
{
    // Without a new rack this is K7Stage too, so hasNewRack has to tell the two cases apart.
    return m_newRack ? m_newRack->getRackType() : V2424RackType::K7Stage;
}

bool V2424RackManager::newRackIsType2() const
{
    return m_newRack && m_newRack->isType2();
}

std::vector<std::uint8_t> V2424RackManager::newMacAddress() const
{
    if (!m_newRack)
        return {};
    const auto& mac = m_newRack->macAddress();
    return std::vector<std::uint8_t>(mac.begin(), mac.end());
}

std::uint32_t V2424RackManager::newRackFirmwareVersion() const
{
    return m_newRack ? m_newRack->firmwareVersion() : 0;
}

void V2424RackManager::assignNewRack()
{
    if (!m_newRack)
        return;
    // The rack carries its id only from here on; while it waits, the id is kept in m_newRackId
    // alone. The rack is marked present so that the next sweep does not count it as lost.
    m_newRack->assignId(m_newRackId);
    m_newRack->setPresence(true);
    m_racks.push_back(m_newRack);
    m_newRack.reset();
    m_newRackId = 0;
}

V2424RackManager::RackPtr V2424RackManager::getRack(std::uint8_t id) const
{
    const auto found = findId(m_racks, id);
    return found == m_racks.end() ? nullptr : *found;
}

V2424RackManager::RackPtr V2424RackManager::getRack(std::uint8_t socket, IODirection dir) const
{
    for (const auto& rack : m_racks) {
        // The end of the range is computed wider than a byte: offset 224 with 32 sockets ends at
        // 256, which would wrap to 0 in a std::uint8_t.
        const unsigned first = rack->socketOffset(dir);
        if (socket >= first && socket < first + rack->socketCount(dir))
            return rack;
    }
    return nullptr;
}

// A socket that no rack holds comes back unchanged, so the result alone does not show whether a
// rack was found.
std::uint8_t V2424RackManager::getLocalSocketId(std::uint8_t socket, IODirection dir) const
{
    const RackPtr rack = getRack(socket, dir);
    return rack ? static_cast<std::uint8_t>(socket - rack->socketOffset(dir)) : socket;
}

V2424RackType V2424RackManager::getRackType(std::uint8_t id) const
{
    const RackPtr rack = getRack(id);
    return rack ? rack->getRackType() : V2424RackType::K7Stage;
}

void V2424RackManager::confirmRackPresence(std::uint8_t id, bool present)
{
    if (const RackPtr rack = getRack(id))
        rack->setPresence(present);
}

// With keepPresent false, a present rack loses its mark and must be confirmed again before the
// next sweep. With true the mark stays, and the rack passes later sweeps without a confirmation.
std::vector<std::uint8_t> V2424RackManager::handleRackPresence(bool keepPresent)
{
    std::vector<std::uint8_t> lost;
    for (auto it = m_racks.begin(); it != m_racks.end();) {
        const RackPtr& rack = *it;
        if (rack->isPresent()) {
            rack->setPresence(keepPresent);
        } else if (rack->isUpdateInitializing()) {
            // A rack starting its update may stay silent; the sweeps counted here limit for how
            // long.
            rack->incrementUpdateInitTimeoutCount();
        } else if (!m_updateMode || rack->isUpdating()) {
            // In update mode just the updating rack can be lost; the other silent racks stay
            // listed.
            lost.push_back(rack->getAssignedId());
            // The list takes its own pointer before the erase, since rack refers to the element
            // being erased.
            m_disconnectedRacks.push_back(rack);
            it = m_racks.erase(it);
            continue;
        }
        ++it;
    }
    return lost;
}

// The rack returns with the id and offsets it had. It was listed as lost because its presence mark
// was off, and nothing here sets the mark again.
bool V2424RackManager::reinstateDisconnectedRack(std::uint8_t id)
{
    const auto found = findId(m_disconnectedRacks, id);
    if (found == m_disconnectedRacks.end())
        return false;
    m_racks.push_back(*found);
    m_disconnectedRacks.erase(found);
    return true;
}

void V2424RackManager::removeRack(std::uint8_t id)
{
    const auto found = findId(m_racks, id);
    if (found != m_racks.end())
        m_racks.erase(found);
}

void V2424RackManager::confirmRackMicPreSettings(std::uint8_t id, std::uint8_t messageId)
{
    if (const RackPtr rack = getRack(id))
        rack->setCardReady(messageId);
}

bool V2424RackManager::isRackReady(std::uint8_t id) const
{
    const RackPtr rack = getRack(id);
    return rack && rack->allCardsReady();
}

bool V2424RackManager::rackInitialized(std::uint8_t id) const
{
    const RackPtr rack = getRack(id);
    return rack && rack->initialized();
}

void V2424RackManager::setRackInitialized(std::uint8_t id)
{
    if (const RackPtr rack = getRack(id))
        rack->setInitialized();
}

// The update starts on the rack still waiting in m_newRack, before it has joined the list.
void V2424RackManager::enterUpdate()
{
    if (!m_newRack)
        return;
    m_newRack->enterUpdate();
    m_updateMode = true;
}

void V2424RackManager::exitUpdate(std::uint8_t id)
{
    if (const RackPtr rack = getRack(id))
        rack->exitUpdate();
    m_updateMode = false;
    // Racks that went unconfirmed during the update get a fresh mark, so the next sweep does not
    // drop them all at once.
    for (const auto& rack : m_racks)
        rack->setPresence(true);
}

} // namespace Quorvel::EXO
