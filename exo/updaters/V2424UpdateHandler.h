#pragma once

#include "exo/V2424RackType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Quorvel::EXO {

class IExoSettings;
class IExoSlotListener;
class V2424ProtocolHandler;
class V2424RackUpdateManager;

// The rack firmware updates of one V2424 card, one manager per rack being updated. Reports
// go to the slot listener with the rack target and the rack id.
class V2424UpdateHandler
{
public:
    V2424UpdateHandler(std::shared_ptr<IExoSettings> settings, std::shared_ptr<IExoSlotListener> slotListener);

    // A rack confirmed its id: compare its firmware with the image for its type.
    void handleNewRack(std::uint8_t rackId, V2424RackType type, std::uint32_t rackFirmwareVersion);
    bool isRackUpdateInitialized(std::uint8_t rackId) const;
    void startUpdate(std::uint8_t rackId);
    // One step of the rack's update, every 21 ms.
    void handleUpdate(V2424ProtocolHandler& handler, std::uint8_t rackId);
    // An UpdateData confirmation; true when it confirms the closing packet.
    bool processUpdateAndCheckIfComplete(std::uint8_t rackId, std::uint8_t messageId);
    void finishUpdate(std::uint8_t rackId, bool success);
    bool rackPresenceToConfirm(std::uint8_t rackId) const;
    bool hasTimedOutWaitingForCompletion(std::uint8_t rackId) const;
    void eraseRackUpdateManager(std::uint8_t rackId);

private:
    std::shared_ptr<V2424RackUpdateManager> manager(std::uint8_t rackId) const;
    void transfer(V2424ProtocolHandler& handler, V2424RackUpdateManager& update);

    std::shared_ptr<IExoSettings> m_settings;
    // Not owned: the listener usually keeps the card that keeps this handler.
    std::weak_ptr<IExoSlotListener> m_slotListener;
    std::vector<std::shared_ptr<V2424RackUpdateManager>> m_managers;
    std::map<std::uint8_t, bool> m_presenceToConfirm;
    std::map<std::uint8_t, bool> m_completionTimedOut;
};

} // namespace Quorvel::EXO
