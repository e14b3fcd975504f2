/*
 * Loads an FPGA image into a card in lock step: one frame goes out, and the card's answer triggers
 * the next. start announces the packet count, each successful answer leads through processAnswer
 * to continueDownload, and once the file is used up finishDownload sends the checksum. The answer
 * to that ends the update. The packet number, the packet buffer and the running checksum carry the
 * state between answers. checkStatus has to be called repeatedly from outside, since it alone
 * notices a card that has stopped answering. The listener is called without a null check, so it
 * must be valid throughout.
 */
#include "exo/updaters/ExoCardFpgaUpdater.h"

#include "exo/ExoMessage.h"
#include "exo/ExoSlotLogger.h"
#include "exo/IExoConnection.h"
#include "exo/IExoSettings.h"
#include "exo/updaters/FpgaUpdaterStatusReply.h"
#include "exo/updaters/IExoCardUpdaterListener.h"
#include "exo/updaters/IExoFirmwareFile.h"
#include "exo/updaters/readFirmwareBlock.h"

#include <chrono>
#include <limits>
#include <utility>

namespace Quorvel::EXO {

namespace {
using namespace std::chrono_literals;

constexpr std::uint8_t StartStep = 0;
constexpr std::uint8_t PacketStep = 1;
constexpr std::uint8_t EndStep = 2;
// The status of an answer that carries none.
constexpr std::uint8_t MissingStatus = 5;
constexpr std::uint8_t BadChecksumLimit = 5;
constexpr auto SendTimeout = 40001ms;
} // namespace

ExoCardFpgaUpdater::ExoCardFpgaUpdater(std::shared_ptr<IExoSettings> settings,
                                       std::shared_ptr<IExoConnection> connection,
                                       std::shared_ptr<ExoSlotLogger> logger, IExoCardUpdaterListener* listener,
                                       ExoCardType cardType)
    : m_settings(std::move(settings))
    , m_connection(std::move(connection))
    , m_logger(std::move(logger))
    , m_listener(listener)
    , m_cardType(cardType)
    , m_lastSendAt(ExoClock::now())
{
}

ExoLogWriter ExoCardFpgaUpdater::log(LogLevel level) const
{
    return ExoLogWriter(m_logger->logger(), level, m_logger->slot());
}

bool ExoCardFpgaUpdater::start()
{
    auto file = m_settings->updateFileFor(m_cardType, CardUpdateTarget::Fpga);
    if (!file)
        return false;
    // An empty image would leave no packet to count progress by, and one of more packets
    // than the 16-bit count holds would be announced wrongly: neither can be loaded.
    const std::int64_t size = file->size();
    // Rounds up, so that a last, partly filled packet counts too: PacketDataSize + 1 bytes make 2
    // packets.
    const std::int64_t packets = (size + std::int64_t(PacketDataSize) - 1) / std::int64_t(PacketDataSize);
    if (size <= 0 || packets > std::numeric_limits<std::uint16_t>::max()) {
        log(LogLevel::Error) << "FPGA UPDATER: Unable to start updating. The update file "
                             << (size <= 0 ? "is empty." : "is too large.");
        return false;
    }

    // Set before the first send, because process ignores update answers while there is no file.
    // The checks above return before any state has changed.
    m_firmwareFile = std::move(file);
    m_packetCount = static_cast<std::uint16_t>(packets);
    // High byte first: 300 packets are announced as 01 2C.
    const std::uint8_t count[] = {std::uint8_t(m_packetCount >> 8), std::uint8_t(m_packetCount)};
    send(StartStep, count, 2);
    m_listener->updatingStarted();
    log(LogLevel::Info) << "FPGA UPDATER: Starting the FPGA update. Number of packets to download: " << m_packetCount;
    return true;
}

void ExoCardFpgaUpdater::process(const ExoMessage& message)
{
    if (message.type() == ExoMessageType::ChecksumError) {
        // The first four reports are only counted and the fifth aborts. Comparing for equality
        // keeps a sixth report from aborting a second time.
        if (++m_badChecksumReports == BadChecksumLimit)
            abortDownload("EXO card error.");
        return;
    }
    // Answers before a start have nothing to refer to.
    if (message.type() != ExoMessageType::UpdateFpga || !m_firmwareFile)
        return;
    processAnswer(message);
}

void ExoCardFpgaUpdater::processAnswer(const ExoMessage& message)
{
    const std::uint8_t status = message.dataSize() > 0 ? message.dataByte(0) : MissingStatus;
    if (status != static_cast<std::uint8_t>(FpgaUpdaterStatusReply::Success)) {
        const std::string text = ToString(static_cast<FpgaUpdaterStatusReply>(status));
        // With a limit of 3, three errors in a row each lead to a resend and the fourth aborts.
        if (m_errorRetries < static_cast<std::uint8_t>(m_settings->maxCardUpdateRetryCount())) {
            ++m_errorRetries;
            log(LogLevel::Warning) << "FPGA UPDATER: EXO card reported error: " << text
                                   << "\nTrying to resend the message with packet number: " << m_packetNumber;
            resendPacket();
        } else {
            abortDownload("Received error status from the card: " + text);
        }
        return;
    }

    // A success clears the count, so the retry limit applies to consecutive errors and not to the
    // whole download.
    m_errorRetries = 0;
    switch (message.deviceId()) {
    case EndStep:
        m_listener->updatingFinished(true);
        m_listener->exoCardReady();
        return;
    case PacketStep: {
        // continueDownload has already moved m_packetNumber on, so the packet being answered is
        // one less: bytes 01 2C (300) fit when m_packetNumber is 301. An answer of fewer than
        // three bytes counts as 0 and so fits packet 0 only.
        const std::uint16_t acknowledged =
            message.dataSize() >= 3 ? std::uint16_t(message.dataByte(1) << 8 | message.dataByte(2)) : 0;
        if (acknowledged != static_cast<std::uint16_t>(m_packetNumber - 1)) {
            abortDownload("Invalid packet number in download packet response message.");
            return;
        }
        // Checked only after the packet has been acknowledged, so the end step never overtakes an
        // unconfirmed last packet.
        if (m_firmwareFile->atEnd())
            finishDownload();
        else
            continueDownload();
        return;
    }
    case StartStep:
        log(LogLevel::Debug) << "FPGA UPDATER: Starting to load firmware file of "
                             << static_cast<unsigned long>(m_firmwareFile->size()) << " bytes.";
        continueDownload();
        return;
    default:
        abortDownload("Invalid updater message type.");
        return;
    }
}

void ExoCardFpgaUpdater::continueDownload()
{
    // Counts the packets before this one: number 50 of 200 gives 25. The figure of 100 comes from
    // finishDownload. The division relies on start having refused an empty file, which keeps
    // m_packetCount above 0.
    const auto percent = static_cast<std::uint32_t>(m_packetNumber) * 100 / m_packetCount;
    log(LogLevel::Debug) << "FPGA UPDATER: Downloaded " << static_cast<unsigned long>(m_firmwareFile->position())
                         << " bytes (" << percent << "%)";
    m_packetBuffer[0] = static_cast<std::uint8_t>(m_packetNumber >> 8);
    m_packetBuffer[1] = static_cast<std::uint8_t>(m_packetNumber);
    const std::int64_t read =
        readFirmwareBlock(*m_firmwareFile, reinterpret_cast<char*>(m_packetBuffer.data() + 2), PacketDataSize);
    // A negative result becomes 0, since casting it to size_t would give a huge length.
    m_lastDataLength = static_cast<std::size_t>(read > 0 ? read : 0);
    // Sums the data bytes without the two number bytes and wraps at 16 bits: 0xFFF0 + 0x20 gives
    // 0x0010. It is done here and not in resendPacket, so a repeated packet is not added twice.
    for (std::size_t i = 0; i < m_lastDataLength; ++i)
        m_checksum = static_cast<std::uint16_t>(m_checksum + m_packetBuffer[2 + i]);
    resendPacket();
    m_listener->updateProcessChanged(static_cast<std::uint8_t>(percent));
    // Moved on only after the number has been written to the buffer; the check of the answer
    // expects it to be one ahead.
    ++m_packetNumber;
}

void ExoCardFpgaUpdater::finishDownload()
{
    log(LogLevel::Debug) << "FPGA UPDATER: FPGA file download completed.";
    const std::uint8_t sum[] = {std::uint8_t(m_checksum >> 8), std::uint8_t(m_checksum)};
    send(EndStep, sum, 2);
    m_listener->updateProcessChanged(100);
}

void ExoCardFpgaUpdater::resendPacket()
{
    // The buffer still holds the last packet built, so a retry repeats it byte for byte without
    // reading the file. The extra 2 bytes are the packet number.
    send(PacketStep, m_packetBuffer.data(), static_cast<unsigned long>(m_lastDataLength + 2));
}

void ExoCardFpgaUpdater::checkStatus()
{
    // The time runs from the latest send, resends included, so the limit covers the wait for one
    // answer and not the whole update.
    if (ExoClock::now() - m_lastSendAt < SendTimeout)
        return;
    log(LogLevel::Error) << "FPGA UPDATER: Updater was unable to update the card. Aborting the update.";
    abortDownload("The message send timeout reached.");
}

void ExoCardFpgaUpdater::abortDownload(const std::string& reason)
{
    log(LogLevel::Error) << "FPGA UPDATER: Download aborted: " << reason
                         << " In packet with number: " << m_packetNumber;
    // The listener gets the same error code whatever the reason; the reason text goes to the log
    // only. As after a success, exoCardReady comes last, following updatingFinished.
    m_listener->updateError(ExoCardUpdateError::CardReportedError);
    m_listener->updatingFinished(false);
    m_listener->exoCardReady();
}

void ExoCardFpgaUpdater::send(std::uint8_t step, const std::uint8_t* data, unsigned long count)
{
    const std::string frame = ExoMessage(ExoMessageType::UpdateFpga, step, data, count).serialize();
    m_connection->write(frame.data(), static_cast<unsigned long>(frame.size()));
    // Restarts the timeout that checkStatus measures, so frames of the update should go out
    // through this method.
    m_lastSendAt = ExoClock::now();
}

} // namespace Quorvel::EXO
