/*
 * Updates an Optocore module through its card, one command at a time, with each step released by
 * the card's answer to the one before. `start` enters update mode, and `process` then leads
 * through writing the version, uploading image 0 and image 1 packet by packet, and leaving update
 * mode. `m_state` says which answer is due, so late or repeated answers to most commands are
 * ignored. `m_file`, `m_packetCount` and `m_nextPacket` describe the image being uploaded and are
 * set anew for each one.
 */
#include "exo/updaters/OptocoreUpdater.h"

#include "exo/ExoLogWriter.h"
#include "exo/ExoMessage.h"
#include "exo/ExoSlotLogger.h"
#include "exo/IExoSettings.h"
#include "exo/IExoSlotListener.h"
#include "exo/cards/ExoOptocoreCard.h"
#include "exo/updaters/IExoFirmwareFile.h"

#include <utility>
#include <vector>

namespace Quorvel::EXO {

namespace {

// Each value goes out as a frame's command and is matched against the device id of the answer in
// `process`.
enum Command : std::uint8_t
{
    EnterUpdateMode = 0,
    WriteVersion = 1,
    StartImage0 = 2,
    StartImage1 = 3,
    Packet = 4,
    ExitUpdateMode = 5,
};

constexpr std::uint8_t UpdateFrameType = 49;
constexpr std::size_t VersionBytes = 64;
// The packet count and packet numbers travel as two bytes.
constexpr std::int64_t LargestPacketCount = 0xFFFF;
constexpr std::uint8_t Unit = 0;

OptocoreUpdateType updateTypeOf(UploadType type)
{
    return type == UploadType::Image0 ? OptocoreUpdateType::Image0 : OptocoreUpdateType::Image1;
}

} // namespace

OptocoreUpdater::OptocoreUpdater(std::shared_ptr<IExoSettings> settings, ExoOptocoreCard* card,
                                 std::shared_ptr<IExoSlotListener> slotListener,
                                 std::shared_ptr<ExoSlotLogger> slotLogger, unsigned char slot)
    : m_settings(std::move(settings))
    , m_card(card)
    , m_slotListener(std::move(slotListener))
    , m_slotLogger(std::move(slotLogger))
    , m_slot(slot)
{
}

std::shared_ptr<IExoFirmwareFile> OptocoreUpdater::usableImage(UploadType type) const
{
    if (!m_settings || !m_settings->hasUpdateFileFor(updateTypeOf(type)))
        return nullptr;
    auto file = m_settings->updateFileFor(updateTypeOf(type));
    // An empty image has no packets, and one of more than 65535 packets cannot be
    // announced.
    if (!file || file->size() <= 0
        || (file->size() + static_cast<std::int64_t>(PacketBytes) - 1) / static_cast<std::int64_t>(PacketBytes)
               > LargestPacketCount)
        return nullptr;
    return file;
}

bool OptocoreUpdater::start()
{
    // Both images are checked before anything is sent, so a missing second image is noticed before
    // the card enters update mode.
    if (m_state != Idle || !usableImage(UploadType::Image1))
        return false;
    m_file = usableImage(UploadType::Image0);
    if (!m_file)
        return false;
    send(EnterUpdateMode, nullptr, 0);
    m_state = EnteringUpdateMode;
    return true;
}

void OptocoreUpdater::send(std::uint8_t command, const std::uint8_t* data, std::size_t size)
{
    if (m_card)
        m_card->sendMessageToCard(ExoMessage(static_cast<ExoMessageType>(UpdateFrameType), command, data, size));
}

void OptocoreUpdater::process(const ExoMessage& message)
{
    if (static_cast<std::uint8_t>(message.type()) != UpdateFrameType)
        return;
    switch (message.deviceId()) {
    case EnterUpdateMode:
        if (m_state != EnteringUpdateMode)
            return;
        m_state = WritingVersion;
        // The slot listener is held weakly and may be gone; the update then carries on without
        // reports.
        if (const auto slotListener = m_slotListener.lock())
            slotListener->updatingStarted(CardUpdateTarget::OptocoreModule, Unit);
        writeVersion();
        break;
    case WriteVersion:
        if (m_state != WritingVersion)
            return;
        m_state = UploadingImage0;
        startUpload(UploadType::Image0);
        break;
    case StartImage0:
    case StartImage1:
        if ((message.deviceId() == StartImage0 && m_state == UploadingImage0)
            || (message.deviceId() == StartImage1 && m_state == UploadingImage1))
            sendNextPacket();
        break;
    case Packet: {
        if (m_state != UploadingImage0 && m_state != UploadingImage1)
            return;
        // The packet number follows the first data byte, high byte first: 1 and 4 give 260. An
        // answer too short to hold one counts as 0, which matches only after packet 0.
        const std::uint16_t acknowledged =
            message.dataSize() > 2 ? static_cast<std::uint16_t>(message.dataByte(1) << 8 | message.dataByte(2)) : 0;
        if (acknowledged != static_cast<std::uint16_t>(m_nextPacket - 1)) {
            abort("Invalid packet number in download packet response message.");
            return;
        }
        // The file's position decides what follows: more packets, then image 1 after image 0, then
        // the end.
        if (m_file && !m_file->atEnd())
            sendNextPacket();
        else if (m_state == UploadingImage1)
            finish();
        else
            startUpload(UploadType::Image1);
        break;
    }
    case ExitUpdateMode:
        if (const auto slotListener = m_slotListener.lock()) {
            slotListener->updatingProgress(CardUpdateTarget::OptocoreModule, Unit, 0);
            slotListener->updatingFinished(CardUpdateTarget::OptocoreModule, Unit, true);
        }
        break;
    default:
        break;
    }
}

void OptocoreUpdater::writeVersion()
{
    const std::string text = m_file ? m_file->versionText() : std::string();
    if (text.size() >= VersionBytes)
        return;
    // The field has a fixed size and is filled with zeros, so the text sent is always followed by
    // at least one zero.
    std::vector<std::uint8_t> data(VersionBytes, 0);
    std::copy(text.begin(), text.end(), data.begin());
    send(WriteVersion, data.data(), data.size());
}

void OptocoreUpdater::startUpload(UploadType type)
{
    auto file = usableImage(type);
    if (!file)
        return;
    m_file = std::move(file);
    // `usableImage` has already limited the count to 65535, so the cast loses nothing.
    m_packetCount = static_cast<std::uint16_t>((m_file->size() + PacketBytes - 1) / PacketBytes);
    m_state = type == UploadType::Image0 ? UploadingImage0 : UploadingImage1;
    m_nextPacket = 0;
    const std::uint8_t count[] = {static_cast<std::uint8_t>(m_packetCount >> 8), static_cast<std::uint8_t>(m_packetCount)};
    send(type == UploadType::Image0 ? StartImage0 : StartImage1, count, sizeof count);
}

void OptocoreUpdater::sendNextPacket()
{
    if (!m_file || m_packetCount == 0)
        return;
    // Progress counts the packets before this one: packet 50 of 200 reports 25, and the last one,
    // 199, reports 99.
    if (const auto slotListener = m_slotListener.lock())
        slotListener->updatingProgress(CardUpdateTarget::OptocoreModule, Unit,
                                       static_cast<std::uint8_t>(m_nextPacket * 100 / m_packetCount));
    std::vector<std::uint8_t> packet(2 + PacketBytes, 0);
    packet[0] = static_cast<std::uint8_t>(m_nextPacket >> 8);
    packet[1] = static_cast<std::uint8_t>(m_nextPacket);
    const std::int64_t read = m_file->read(reinterpret_cast<char*>(packet.data() + 2), PacketBytes);
    // Advanced before sending, so the answer is compared with `m_nextPacket - 1`.
    ++m_nextPacket;
    // Only the bytes actually read are sent, so the last packet may be shorter.
    send(Packet, packet.data(), 2 + static_cast<std::size_t>(read > 0 ? read : 0));
}

// Called once the last packet of image 1 is acknowledged. Success is not reported here but when
// the card answers ExitUpdateMode.
void OptocoreUpdater::finish()
{
    m_state = Idle;
    send(ExitUpdateMode, nullptr, 0);
    if (m_card)
        m_card->requestCardStatus();
}

// Returns to Idle first, so further packet answers are ignored and `start` can be called again.
void OptocoreUpdater::abort(const char* reason)
{
    m_state = Idle;
    ExoLogWriter(m_slotLogger ? m_slotLogger->logger() : nullptr, LogLevel::Error, m_slot)
        << "Optocore update aborted, reason: " << reason;
    if (const auto slotListener = m_slotListener.lock()) {
        slotListener->updatingProgress(CardUpdateTarget::OptocoreModule, Unit, 0);
        slotListener->updatingFinished(CardUpdateTarget::OptocoreModule, Unit, false);
    }
}

// Passes on the version of image 0 next to the one received, without comparing them; that is left
// to the listener.
void OptocoreUpdater::receiveOptocoreVersion(std::string version)
{
    if (!m_settings)
        return;
    const auto image = m_settings->updateFileFor(OptocoreUpdateType::Image0);
    if (const auto slotListener = m_slotListener.lock(); image && slotListener)
        slotListener->updatingRequired(CardUpdateTarget::OptocoreModule, Unit, image->versionText(), version);
}

} // namespace Quorvel::EXO
