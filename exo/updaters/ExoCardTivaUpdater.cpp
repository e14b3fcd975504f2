/*
 * Drives a card's boot loader as a state machine that advances only when `run` is called. Each
 * pass appends what the connection has read to a receive buffer, scans it byte by byte, and then
 * checks the timers. An acknowledged Ping leads to Download, and each acknowledged Download or
 * data block leads to a GetStatus, whose success reply releases the next block. `m_state` and
 * `m_lastSent` together decide what an answer means, so messages have to go out through
 * `sendUpdateMessage`, which keeps both current. Updates end with a Reset, after which auto-baud
 * is offered again until the card's firmware answers.
 */
#include "exo/updaters/ExoCardTivaUpdater.h"

#include "exo/ExoSlotLogger.h"
#include "exo/IExoConnection.h"
#include "exo/IExoSettings.h"
#include "exo/updaters/IExoCardUpdaterListener.h"
#include "exo/updaters/IExoFirmwareFile.h"
#include "exo/updaters/readFirmwareBlock.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace Quorvel::EXO {

namespace {
using namespace std::chrono_literals;
using Type = TivaUpdateMessageType;

constexpr unsigned long ReadBlockSize = 2048;
// Counted from construction, so a requested update starts in the first pass at least this long
// after the updater was made.
constexpr auto RequestedUpdateDelay = 501ms;
constexpr auto RestartDelay = 1001ms;
constexpr auto AutoBaudInterval = 2001ms;
constexpr auto PingResendInterval = 5001ms;
constexpr auto UpdateTimeout = 90001ms;
// Limits how long an incomplete packet may hold up the scan, since the bytes behind a false size
// byte might never arrive.
constexpr auto PartialPacketTimeout = 500ms;
constexpr std::uint8_t AutoBaudFailureLimit = 5;
constexpr std::uint8_t PaddingByte = 0x00;
constexpr std::uint8_t FillByte = 0xFF;
} // namespace

// `m_lastSendAt` copies `m_createdAt`, which works because the class declares `m_createdAt` first.
// The update timeout therefore runs from construction until something is sent.
ExoCardTivaUpdater::ExoCardTivaUpdater(std::shared_ptr<IExoSettings> settings,
                                       std::shared_ptr<IExoConnection> connection,
                                       std::shared_ptr<ExoSlotLogger> logger, IExoCardUpdaterListener* listener,
                                       ExoCardType cardType, bool updateRequested)
    : m_settings(std::move(settings))
    , m_connection(std::move(connection))
    , m_logger(std::move(logger))
    , m_listener(listener)
    , m_cardType(cardType)
    , m_createdAt(ExoClock::now())
    , m_lastSendAt(m_createdAt)
    , m_state(updateRequested ? TivaUpdaterState::UpdateRequested : TivaUpdaterState::InBootLoader)
{
}

ExoLogWriter ExoCardTivaUpdater::log(LogLevel level) const
{
    return ExoLogWriter(m_logger->logger(), level, m_logger->slot());
}

void ExoCardTivaUpdater::run()
{
    char block[ReadBlockSize];
    const unsigned long count = m_connection->read(block, ReadBlockSize);
    // The count is capped at the block size so that the copy stays inside `block` whatever `read`
    // returns. New bytes go behind those left over from an earlier pass, which may be the start of
    // a packet.
    m_receiveBuffer.insert(m_receiveBuffer.end(), block, block + std::min(count, ReadBlockSize));

    while (!m_receiveBuffer.empty()) {
        const ScanResult result = scanNextByte();
        // The listener may have destroyed this updater by now, so even the timers must not be
        // looked at.
        if (result == ScanResult::Ended)
            return;
        if (result == ScanResult::Stop)
            break;
    }
    checkTimers();
}

// Takes one byte off the buffer and decides whether it stands alone or opens a packet. Single-byte
// answers are recognised first; bytes inside a complete packet never get here, because
// `parseNextUpdateMessage` removes them together with their packet.
ExoCardTivaUpdater::ScanResult ExoCardTivaUpdater::scanNextByte()
{
    const std::uint8_t byte = m_receiveBuffer.front();
    m_receiveBuffer.erase(m_receiveBuffer.begin());
    // The boot loader pads its answers with zeros.
    if (byte == PaddingByte)
        return ScanResult::Continue;

    switch (static_cast<Type>(byte)) {
    case Type::CommandAck:
        handleAck();
        return ScanResult::Continue;
    case Type::CommandNak:
        handleNak();
        return ScanResult::Continue;
    case Type::NotBootLoader:
        // All state is settled before the listener is called, because `exoCardReady` may drop the
        // updater.
        m_state = TivaUpdaterState::CardReady;
        m_lastSent = TivaUpdateMessage(Type::UnknownCommand);
        m_receiveBuffer.clear();
        log(LogLevel::Debug) << "TIVA UPDATER: EXO card ready";
        m_listener->exoCardReady();
        return ScanResult::Ended;
    default:
        break;
    }

    // While auto-baud is unanswered no packet is expected, so any other byte counts as noise.
    // Clearing the buffer makes one burst count as one failure. Five failures are tolerated, and
    // the sixth ends the update.
    if (m_lastSent.type() == Type::AutoBaud) {
        log(LogLevel::Warning) << "TIVA UPDATER: Last sent message was auto baud. Skipping byte: " << byte
                               << " and clearing the buffer.";
        m_receiveBuffer.clear();
        if (m_autoBaudFailures >= AutoBaudFailureLimit) {
            log(LogLevel::Warning) << "TIVA UPDATER: Too many failures on receiving acknowledge to auto baud. Aborting update";
            m_listener->updateError(ExoCardUpdateError::UpdateTimeout);
            m_listener->updaterAborted();
            return ScanResult::Ended;
        }
        ++m_autoBaudFailures;
        return ScanResult::Continue;
    }

    // The size byte of a packet from the card: that many bytes less one must follow.
    const auto needed = static_cast<std::uint8_t>(byte - 1);
    if (m_receiveBuffer.size() < needed) {
        const auto now = ExoClock::now();
        if (m_partialPacketSince != ExoClock::time_point::min() && now - m_partialPacketSince >= PartialPacketTimeout) {
            // Given up: resynchronise on the next byte.
            m_partialPacketSince = ExoClock::time_point::min();
            return ScanResult::Continue;
        }
        // The size byte goes back to the front so that the next pass starts again at the same
        // packet. The time stamp is set only on the first wait; renewing it on each pass would
        // keep the timeout from ever expiring.
        m_receiveBuffer.insert(m_receiveBuffer.begin(), byte);
        if (m_partialPacketSince == ExoClock::time_point::min())
            m_partialPacketSince = now;
        return ScanResult::Stop;
    }
    m_partialPacketSince = ExoClock::time_point::min();
    if (!parseNextUpdateMessage(needed))
        log(LogLevel::Warning) << "TIVA UPDATER: Skipping invalid data byte:" << byte;
    return ScanResult::Continue;
}

// The checks run in a fixed order and build on each other: a restart that has just ended puts the
// state to InBootLoader, so auto-baud can go out in the same pass. `now` is taken once, so after a
// send in this pass `m_lastSendAt` is not earlier than `now` and the update timeout cannot fire.
void ExoCardTivaUpdater::checkTimers()
{
    const auto now = ExoClock::now();
    if (m_state == TivaUpdaterState::UpdateRequested && now - m_createdAt >= RequestedUpdateDelay) {
        log(LogLevel::Info) << "TIVA UPDATER: Starting requested update.";
        startUpdating();
    }
    if (m_state == TivaUpdaterState::Restarting && now - m_resetAcknowledgedAt >= RestartDelay) {
        log(LogLevel::Debug) << "TIVA UPDATER: Setting state to boot loader.";
        m_state = TivaUpdaterState::InBootLoader;
    }
    // Sending auto-baud moves the state to WaitingForAck, so the test on `m_lastSent` is what
    // keeps the repeats going. Each repeat also renews `m_lastSendAt`, which keeps the 90-second
    // timeout away while watching the line.
    if ((m_state == TivaUpdaterState::InBootLoader || m_lastSent.type() == Type::AutoBaud)
        && now - m_lastAutoBaudAt >= AutoBaudInterval) {
        sendUpdateMessage(TivaUpdateMessage(Type::AutoBaud));
        m_lastAutoBaudAt = now;
        log(LogLevel::Debug) << "TIVA UPDATER: Send auto baud.";
    }
    // Measured from the last auto-baud, which a Ping does not move: on the requested
    // path the first Ping goes out twice.
    if (m_lastSent.type() == Type::Ping && now - m_lastAutoBaudAt >= PingResendInterval) {
        log(LogLevel::Debug) << "TIVA UPDATER: Resending Ping message to start the update.";
        sendUpdateMessage(TivaUpdateMessage(Type::Ping));
    }
    if (m_state != TivaUpdaterState::InBootLoader && now - m_lastSendAt >= UpdateTimeout) {
        // The timeout has two stages. The first reports failure and sends a Reset, which restarts
        // the clock; if that Reset also stays unanswered for the full time, the updater gives up
        // and hands back through `updaterAborted`.
        if (m_lastSent.type() != Type::Reset) {
            log(LogLevel::Error)
                << "TIVA UPDATER: Updater timeout. Updater was unable to update the card. Aborting the update.";
            m_listener->updateError(ExoCardUpdateError::UpdateTimeout);
            finishFirmwareUpdate(false);
        } else {
            log(LogLevel::Error) << "TIVA UPDATER: Updater timeout. TIVA reset failed forcing the update to finish.";
            m_listener->updateError(ExoCardUpdateError::UpdateTimeout);
            m_listener->updaterAborted();
        }
    }
}

// Expects at least `needed` bytes in the buffer, with the size byte already removed: the checksum
// at index 0, then the payload. On false nothing more is removed, so scanning resumes at the byte
// after the supposed size byte.
bool ExoCardTivaUpdater::parseNextUpdateMessage(std::uint8_t needed)
{
    if (needed < 2) {
        log(LogLevel::Warning) << "TIVA UPDATER: Invalid message length < 2. Skipping byte.";
        return false;
    }
    std::uint8_t sum = 0;
    // The sum keeps only its low eight bits: payload bytes 200, 50 and 10 add up to 260, so the
    // checksum must be 4.
    for (std::size_t i = 1; i < needed; ++i)
        sum = static_cast<std::uint8_t>(sum + m_receiveBuffer[i]);
    if (sum != m_receiveBuffer[0]) {
        log(LogLevel::Warning) << "TIVA UPDATER: Invalid checksum skipping byte.";
        return false;
    }
    const auto status = static_cast<Type>(m_receiveBuffer[1]);
    m_receiveBuffer.erase(m_receiveBuffer.begin(), m_receiveBuffer.begin() + needed);
    receiveMessageOfType(status);
    return true;
}

// Clears the NAK count on any ACK, but only moves the update on when one is awaited, so a stray
// ACK cannot skip a step.
void ExoCardTivaUpdater::handleAck()
{
    m_nakRetries = 0;
    if (m_state != TivaUpdaterState::WaitingForAck)
        return;
    const Type acknowledged = m_lastSent.type();
    // Forgetting the last message stops the auto-baud and Ping repeats, which are keyed to its
    // type. It has to happen before the switch, because some branches send and set `m_lastSent`
    // anew.
    m_lastSent = TivaUpdateMessage(Type::UnknownCommand);
    switch (acknowledged) {
    case Type::Ping:
        startFirmwareLoad();
        break;
    case Type::GetStatus:
        log(LogLevel::Debug) << "TIVA UPDATER: Status message acknowledged. Waiting status reply.";
        m_state = TivaUpdaterState::WaitingForStatus;
        break;
    case Type::Reset:
        log(LogLevel::Debug) << "TIVA UPDATER: Reset message acknowledged. Waiting the card to restart.";
        m_state = TivaUpdaterState::Restarting;
        m_resetAcknowledgedAt = ExoClock::now();
        break;
    case Type::AutoBaud:
        startUpdating();
        break;
    // Download and data blocks arrive here. The ACK only confirms receipt, so the card is asked
    // for the result before anything more is sent.
    default:
        sendUpdateMessage(TivaUpdateMessage(Type::GetStatus));
        log(LogLevel::Debug) << "TIVA UPDATER: Message acknowledged requesting status.";
        break;
    }
}

void ExoCardTivaUpdater::handleNak()
{
    if (m_state != TivaUpdaterState::WaitingForAck)
        return;
    // With a limit of 3, the first three NAKs in a row each cause a resend and the fourth fails
    // the update.
    if (m_nakRetries >= m_settings->maxCardUpdateRetryCount()) {
        log(LogLevel::Error) << "TIVA UPDATER: Updating failed after " << m_nakRetries << " retries.";
        m_state = TivaUpdaterState::Failed;
        m_listener->updateError(ExoCardUpdateError::TooManyRetries);
        finishFirmwareUpdate(false);
        return;
    }
    log(LogLevel::Debug) << "TIVA UPDATER: TIVA requests last message to be resent.";
    ++m_nakRetries;
    // The message is passed by value, so it is copied before `m_lastSent` is assigned again.
    sendUpdateMessage(m_lastSent);
}

void ExoCardTivaUpdater::receiveMessageOfType(TivaUpdateMessageType status)
{
    // The packet is acknowledged whatever the state. An ACK leaves `m_state` alone, so the test
    // below still sees the state in which the reply arrived.
    sendUpdateMessage(TivaUpdateMessage(Type::CommandAck));
    if (m_state != TivaUpdaterState::WaitingForStatus)
        return;
    if (status != Type::Success) {
        m_state = TivaUpdaterState::Failed;
        log(LogLevel::Error) << "TIVA UPDATER: Update failed. Updater received error: "
                             << TivaUpdateMessage::NameFor(status);
        m_listener->updateError(ExoCardUpdateError::CardReportedError);
        finishFirmwareUpdate(false);
        return;
    }
    log(LogLevel::Debug) << "TIVA UPDATER: Status request replied success. Continuing TIVA code download.";
    // The success reply to Download releases the first block; the reply after the last block finds
    // the file at its end and completes the update.
    if (m_firmwareFile && !m_firmwareFile->atEnd())
        continueFirmwareLoad();
    else
        finishFirmwareUpdate(true);
}

void ExoCardTivaUpdater::sendUpdateMessage(TivaUpdateMessage message)
{
    m_lastSent = std::move(message);
    const std::string bytes = m_lastSent.serialize();
    if (m_lastSent.type() != Type::CommandAck)
        m_state = TivaUpdaterState::WaitingForAck;
    m_connection->write(bytes.data(), static_cast<unsigned long>(bytes.size()));
    m_lastSendAt = ExoClock::now();
}

// Reached from the request timer or from an acknowledged auto-baud. Without a usable image the
// listener gets `updatingFinished(false)` with no `updatingStarted` before it, and the card is
// still reset.
void ExoCardTivaUpdater::startUpdating()
{
    m_firmwareFile = m_settings->updateFileFor(m_cardType, CardUpdateTarget::Tiva);
    if (m_firmwareFile && m_firmwareFile->size() <= 0) {
        // A download of size 0 would end in a "successful" update that wrote nothing.
        m_firmwareFile.reset();
        log(LogLevel::Error) << "TIVA UPDATER: Unable to start updating. The update file is empty.";
        m_listener->updateError(ExoCardUpdateError::NoUpdateFile);
        finishFirmwareUpdate(false);
        return;
    }
    if (m_firmwareFile) {
        log(LogLevel::Info) << "TIVA UPDATER: Starting EXO TIVA update";
        m_listener->updatingStarted();
        sendUpdateMessage(TivaUpdateMessage(Type::Ping));
        return;
    }
    log(LogLevel::Error) << "TIVA UPDATER: Unable to start updating. No update file found.";
    m_listener->updateError(ExoCardUpdateError::NoUpdateFile);
    finishFirmwareUpdate(false);
}

void ExoCardTivaUpdater::startFirmwareLoad()
{
    const auto size = static_cast<std::uint32_t>(m_firmwareFile ? m_firmwareFile->size() : 0);
    const std::uint32_t blocks = static_cast<std::uint32_t>(TivaUpdateMessage::BlockSize);
    // Rounds up to whole blocks, because `continueFirmwareLoad` always sends a full one. If a
    // block held 8 bytes, a size of 20 would be announced as (20 + 7) / 8 * 8 = 24.
    const std::uint32_t padded = (size + blocks - 1) / blocks * blocks;
    // Program address 0, then the padded size, most significant byte first.
    sendUpdateMessage(TivaUpdateMessage(Type::Download, {0, 0, 0, 0, std::uint8_t(padded >> 24),
                                                         std::uint8_t(padded >> 16), std::uint8_t(padded >> 8),
                                                         std::uint8_t(padded)}));
    m_listener->updateProcessChanged(0);
    log(LogLevel::Debug) << "TIVA UPDATER: Starting to load firmware file of " << size << " bytes.";
}

void ExoCardTivaUpdater::continueFirmwareLoad()
{
    std::uint8_t block[TivaUpdateMessage::BlockSize];
    // Filled first, so the bytes that a short last read leaves untouched go out as 0xFF.
    std::fill(std::begin(block), std::end(block), FillByte);
    readFirmwareBlock(*m_firmwareFile, reinterpret_cast<char*>(block), TivaUpdateMessage::BlockSize);
    sendUpdateMessage(TivaUpdateMessage(block));

    if (m_firmwareFile->atEnd()) {
        // Reported once the last block is sent; its ACK and status are still to come, so 100
        // percent does not yet mean success.
        m_listener->updateProcessChanged(100);
        log(LogLevel::Debug) << "TIVA UPDATER: Firmware file loaded.";
        return;
    }
    const auto position = static_cast<std::uint32_t>(m_firmwareFile->position());
    const auto size = static_cast<std::uint32_t>(m_firmwareFile->size());
    // Integer division rounds down: 3000 of 8000 bytes gives 37.
    const std::uint32_t percent = size == 0 ? 0 : position * 100 / size;
    m_listener->updateProcessChanged(static_cast<std::uint8_t>(percent));
    log(LogLevel::Debug) << "TIVA UPDATER: Downloaded " << position << " of " << size << " bytes (" << percent << "%)";
}

// Reports the result before resetting the card. Sending Reset replaces even a Failed state with
// WaitingForAck, which lets its ACK lead on to Restarting.
void ExoCardTivaUpdater::finishFirmwareUpdate(bool success)
{
    m_listener->updatingFinished(success);
    log(LogLevel::Debug) << "TIVA UPDATER: " << (success ? "Finished updating successfully." : "Updating failed.")
                         << " Resetting the micro-controller.";
    sendUpdateMessage(TivaUpdateMessage(Type::Reset));
}

} // namespace Quorvel::EXO
