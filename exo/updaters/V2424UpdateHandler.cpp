/*
 * Runs each rack's update as a state machine that advances on periodic steps and on the card's
 * confirmations. handleNewRack creates the manager, the first step sends the enter command, and
 * startUpdate opens the transfer. Once the image is used up, a confirmation leads to the closing
 * packet, whose own confirmation or a time-out ends the wait. Nothing here calls finishUpdate: the
 * caller must do so on either outcome, to report it and drop the manager.
 */
#include "exo/updaters/V2424UpdateHandler.h"

#include "exo/IExoSettings.h"
#include "exo/IExoSlotListener.h"
#include "exo/cards/V2424ProtocolHandler.h"
#include "exo/updaters/IExoFirmwareFile.h"
#include "exo/updaters/V2424RackUpdateManager.h"

#include <algorithm>
#include <utility>

namespace Quorvel::EXO {

namespace {
// At most 6 x 16 = 96 image bytes go out in one step.
constexpr int RoundsPerStep = 6;
constexpr std::int64_t PacketBytes = 16;
// Steps to wait for the closing packet's confirmation before the update counts as done.
constexpr std::int32_t CompletionWaitSteps = 149;
using State = V2424RackUpdateManager::UpdateState;
} // namespace

V2424UpdateHandler::V2424UpdateHandler(std::shared_ptr<IExoSettings> settings,
                                       std::shared_ptr<IExoSlotListener> slotListener)
    : m_settings(std::move(settings))
    , m_slotListener(std::move(slotListener))
{
}

std::shared_ptr<V2424RackUpdateManager> V2424UpdateHandler::manager(std::uint8_t rackId) const
{
    const auto found = std::find_if(m_managers.begin(), m_managers.end(),
                                    [rackId](const auto& update) { return update->rackId() == rackId; });
    return found == m_managers.end() ? nullptr : *found;
}

void V2424UpdateHandler::handleNewRack(std::uint8_t rackId, V2424RackType type, std::uint32_t rackFirmwareVersion)
{
    // Dropped before any check, so a rack that appears again never has two managers and doesn't
    // resume a half-finished update.
    eraseRackUpdateManager(rackId);
    if (!m_settings || !m_settings->hasUpdateFileFor(type))
        return;
    auto image = m_settings->updateFileFor(type);
    // An empty image has nothing to send and no progress to show.
    if (!image || image->size() <= 0)
        return;
    auto update = std::make_shared<V2424RackUpdateManager>(rackId, rackFirmwareVersion, image);
    if (!update->isFirmwareUpdateRequired())
        return;
    // With automatic updates off the listener is only told; no manager exists, so later calls for
    // this rack do nothing.
    if (m_settings->automaticV2424RackUpdateEnabled()) {
        update->initiateUpdate();
        m_managers.push_back(update);
    } else if (const auto slotListener = m_slotListener.lock()) {
        slotListener->updatingRequired(CardUpdateTarget::Rack, rackId, rackFirmwareVersion, image->version());
    }
}

bool V2424UpdateHandler::isRackUpdateInitialized(std::uint8_t rackId) const
{
    return static_cast<bool>(manager(rackId));
}

void V2424UpdateHandler::startUpdate(std::uint8_t rackId)
{
    const auto update = manager(rackId);
    if (!update)
        return;
    if (const auto slotListener = m_slotListener.lock())
        slotListener->updatingStarted(CardUpdateTarget::Rack, rackId);
    update->setState(State::Transferring);
}

void V2424UpdateHandler::handleUpdate(V2424ProtocolHandler& handler, std::uint8_t rackId)
{
    // This shared copy keeps the manager alive for the whole step, even if a listener told of
    // progress has it erased.
    const auto update = manager(rackId);
    if (!update)
        return;
    // Both flags describe the latest step only; they are cleared here and set again just while
    // awaiting completion.
    m_presenceToConfirm[rackId] = false;
    m_completionTimedOut[rackId] = false;
    switch (update->currentState()) {
    case State::Initiated:
        handler.sendEnterUpdateCommand(rackId);
        // Idle makes the following steps do nothing, so the enter command is sent once and the
        // transfer waits for startUpdate.
        update->setState(State::Idle);
        break;
    case State::Transferring:
        transfer(handler, *update);
        break;
    case State::TransferComplete:
        // Taken before the send, because it must be the id the closing packet carries;
        // processUpdateAndCheckIfComplete compares against it.
        update->setUpdateCompleteMessageId(handler.nextMessageId());
        handler.sendUpdateDataCommand(rackId, true, 0, nullptr, 0);
        update->setState(State::AwaitingCompletion);
        break;
    case State::AwaitingCompletion:
        // The count starts at 0, so 150 steps wait (about 3.15 s at 21 ms each) and the next one
        // times out.
        if (update->updateCompletionTimeoutCount() > CompletionWaitSteps) {
            m_completionTimedOut[rackId] = true;
        } else {
            m_presenceToConfirm[rackId] = true;
            update->incrementUpdateCompletionTimeoutCount();
        }
        break;
    case State::Idle:
        break;
    }
}

void V2424UpdateHandler::transfer(V2424ProtocolHandler& handler, V2424RackUpdateManager& update)
{
    char buffer[PacketBytes];
    for (int round = 0; round < RoundsPerStep; ++round) {
        // The last packet may be shorter: 40 bytes left go out as 16, 16 and 8, and the other
        // three rounds send nothing.
        const std::int64_t wanted = std::min(PacketBytes, update.bytesRemaining());
        if (wanted <= 0)
            continue;
        const std::int64_t read = update.data(buffer, wanted);
        // Nothing is sent for a failed read; the next round or step tries again.
        if (read <= 0)
            continue;
        handler.sendUpdateDataCommand(update.rackId(), false, update.targetAddress(),
                                      reinterpret_cast<const std::uint8_t*>(buffer), static_cast<std::size_t>(read));
    }
    // Multiplying before dividing keeps the integer percentage: 96 of 1000 bytes gives 9600 / 1000
    // = 9. The size check prevents a division by zero.
    const std::int64_t size = update.fileSize();
    if (const auto slotListener = m_slotListener.lock(); slotListener && size > 0)
        slotListener->updatingProgress(CardUpdateTarget::Rack, update.rackId(),
                                       static_cast<std::uint8_t>((size - update.bytesRemaining()) * 100 / size));
}

bool V2424UpdateHandler::processUpdateAndCheckIfComplete(std::uint8_t rackId, std::uint8_t messageId)
{
    const auto update = manager(rackId);
    if (!update)
        return false;
    if (update->currentState() != State::AwaitingCompletion) {
        // Data confirmations aren't matched by id: any that arrives once the image is used up
        // moves the update on.
        if (update->bytesRemaining() == 0)
            update->setState(State::TransferComplete);
        return false;
    }
    if (messageId != update->updateCompleteMessageId())
        return false;
    // finishUpdate should follow, since the used-up image would let another confirmation set
    // TransferComplete again.
    update->setState(State::Idle);
    return true;
}

void V2424UpdateHandler::finishUpdate(std::uint8_t rackId, bool success)
{
    // Reported even when the rack has no manager.
    if (const auto slotListener = m_slotListener.lock())
        slotListener->updatingFinished(CardUpdateTarget::Rack, rackId, success);
    eraseRackUpdateManager(rackId);
}

bool V2424UpdateHandler::rackPresenceToConfirm(std::uint8_t rackId) const
{
    const auto found = m_presenceToConfirm.find(rackId);
    // The flag outlives an erased manager, so it counts only while the rack still has one; a rack
    // never stepped has no entry.
    return manager(rackId) && found != m_presenceToConfirm.end() && found->second;
}

bool V2424UpdateHandler::hasTimedOutWaitingForCompletion(std::uint8_t rackId) const
{
    const auto found = m_completionTimedOut.find(rackId);
    return manager(rackId) && found != m_completionTimedOut.end() && found->second;
}

void V2424UpdateHandler::eraseRackUpdateManager(std::uint8_t rackId)
{
    m_managers.erase(std::remove_if(m_managers.begin(), m_managers.end(),
                                    [rackId](const auto& update) { return update->rackId() == rackId; }),
                     m_managers.end());
}

} // namespace Quorvel::EXO
