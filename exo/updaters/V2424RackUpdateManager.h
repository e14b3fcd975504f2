/*
 * Holds the state of a single rack's update and gives access to its image, while the decisions are
 * made by the code that drives it. State changes are stored unchecked, so the driver must keep
 * their order. The image is shared, and its read position is part of the update's progress.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Quorvel::EXO {

class IExoFirmwareFile;

// The firmware update of one V2424 rack: the rack's version, the image and how far its
// transfer has come.
class V2424RackUpdateManager
{
public:
    // The usual path is Initiated, Idle while waiting for the transfer to start, Transferring,
    // TransferComplete, AwaitingCompletion and Idle again.
    enum class UpdateState
    {
        Idle = 0,
        Initiated = 1,
        Transferring = 2,
        TransferComplete = 3,
        AwaitingCompletion = 4,
    };

    static constexpr std::uint32_t FlashStartAddress = 0x80000;

    V2424RackUpdateManager(std::uint8_t rackId, std::uint32_t rackFirmwareVersion,
                           std::shared_ptr<IExoFirmwareFile> image);

    std::uint8_t rackId() const { return m_rackId; }
    std::uint32_t rackFirmwareVersion() const { return m_rackFirmwareVersion; }
    UpdateState currentState() const { return m_state; }
    void setState(UpdateState state) { m_state = state; }
    void initiateUpdate() { m_state = UpdateState::Initiated; }

    bool isFirmwareUpdateRequired() const;
    std::int64_t fileSize() const;
    std::int64_t bytesRemaining() const;
    std::uint32_t updateStartAddress() const { return FlashStartAddress; }
    // The flash address of the next image byte.
    std::uint32_t targetAddress() const;
    std::int64_t data(char* buffer, std::int64_t count);
    std::uint32_t imageVersion() const;

    void setUpdateCompleteMessageId(std::uint8_t id) { m_updateCompleteMessageId = id; }
    std::uint8_t updateCompleteMessageId() const { return m_updateCompleteMessageId; }
    // Counts waiting steps, not elapsed time; nothing resets it, so a new attempt needs a new
    // manager.
    void incrementUpdateCompletionTimeoutCount() { ++m_completionWaitCount; }
    std::int32_t updateCompletionTimeoutCount() const { return m_completionWaitCount; }

private:
    std::uint8_t m_rackId;
    std::uint32_t m_rackFirmwareVersion;
    std::shared_ptr<IExoFirmwareFile> m_image;
    // Meaningful only from AwaitingCompletion on, once the closing packet's id has been stored.
    std::uint8_t m_updateCompleteMessageId = 0;
    std::int32_t m_completionWaitCount = 0;
    UpdateState m_state = UpdateState::Idle;
};

} // namespace Quorvel::EXO
