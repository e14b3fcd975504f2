#pragma once

#include "exo/V2424RackType.h"
#include "exo/cards/V2424Rack.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvel::EXO {

class V2424Message;

// The racks of one V2424 card: admits a discovered rack, chooses its id and the card-wide
// numbers of its sockets, sweeps presence and keeps lost racks for reinstatement.
class V2424RackManager
{
public:
    using RackPtr = std::shared_ptr<V2424Rack>;
    using IODirection = V2424Rack::IODirection;

    // Resets of all racks address the ids 0 to 3.
    static constexpr std::uint8_t MaxRackCount() { return 4; }

    // A discovery reply; true when it was taken as the new rack.
    bool addRack(const V2424Message& message);
    void determineRackIdAndSetSocketOffsets();
    void removeRackFromDisconnectedList(std::uint8_t id);

    bool hasNewRack() const { return static_cast<bool>(m_newRack); }
    std::uint8_t newRackId() const { return m_newRackId; }
    V2424RackType newRackType() const;
    bool newRackIsType2() const;
    std::vector<std::uint8_t> newMacAddress() const;
    std::uint32_t newRackFirmwareVersion() const;
    // The new rack confirmed its id: it joins the listed racks.
    void assignNewRack();

    const std::vector<RackPtr>& getAllRacks() const { return m_racks; }
    RackPtr getRack(std::uint8_t id) const;
    RackPtr getRack(std::uint8_t socket, IODirection dir) const;
    std::uint8_t getLocalSocketId(std::uint8_t socket, IODirection dir) const;
    V2424RackType getRackType(std::uint8_t id) const;

    void confirmRackPresence(std::uint8_t id, bool present);
    // One sweep; the ids of the racks lost in it.
    std::vector<std::uint8_t> handleRackPresence(bool keepPresent);
    bool reinstateDisconnectedRack(std::uint8_t id);
    void removeRack(std::uint8_t id);

    void confirmRackMicPreSettings(std::uint8_t id, std::uint8_t messageId);
    bool isRackReady(std::uint8_t id) const;
    bool rackInitialized(std::uint8_t id) const;
    void setRackInitialized(std::uint8_t id);

    void enableExoCardRedundancy(bool on) { m_redundancy = on; }
    bool redundancyEnabled() const { return m_redundancy; }
    void enterUpdate();
    void exitUpdate(std::uint8_t id);
    bool inUpdateMode() const { return m_updateMode; }

private:
    std::vector<RackPtr> m_racks;
    std::vector<RackPtr> m_disconnectedRacks;
    RackPtr m_newRack;
    std::uint8_t m_newRackId = 0;
    std::uint8_t m_repliesWhileWaiting = 0;
    std::atomic<bool> m_redundancy{true};
    bool m_updateMode = false;
};

} // namespace Quorvel::EXO
