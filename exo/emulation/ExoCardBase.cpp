/*
 * Answers the frames common to emulated cards and hands the rest to the derived card class.
 * handleMessage sorts incoming frames by type, and answers are built as ExoMessage objects that
 * leave through sendMessage. The card status answer takes its data from cardStatusData and ends
 * with onCardStatusRequest, so a card class adds its own data and further reports without
 * repeating the sequence. A sync source set by the host is stored without an answer and comes back
 * with the next card status report.
 */
#include "exo/emulation/ExoCardBase.h"

#include "exo/ExoMessage.h"
#include "exo/IExoLogger.h"
#include "exo/emulation/IEmulationMessageSender.h"

#include <utility>

namespace Quorvel::EXO::Emulation {

namespace {
constexpr std::uint8_t LastCardPort = 9;
constexpr std::uint8_t FreeRun48K = 253;
constexpr std::uint8_t WordClock = 254;
constexpr std::uint8_t AutomaticSync = 1;
constexpr std::uint8_t FixedSync = 0;
constexpr std::uint8_t NotInMasterSlot = 0;
}

ExoCardBase::ExoCardBase(std::uint8_t slot, IEmulationMessageSender* sender, ExoCardType type,
                         std::shared_ptr<IExoLogger> logger)
    : m_slot(slot)
    , m_sender(sender)
    , m_type(type)
    , m_logger(std::move(logger))
{
}

void ExoCardBase::endBootLoader()
{
    // Cleared first, so that inBootLoader is already false when the report goes out.
    m_inBootLoader = false;
    replyToCardStatusRequest();
}

void ExoCardBase::handleMessage(const ExoMessage& message)
{
    switch (message.type()) {
    case ExoMessageType::CardStatus:
        replyToCardStatusRequest();
        break;
    case ExoMessageType::SyncSource:
        setSyncSource(message.dataByte(0));
        break;
    case ExoMessageType::Status:
        replyToStatusRequest();
        break;
    default:
        handleCardSpecificMessage(message);
        break;
    }
}

void ExoCardBase::replyToCardStatusRequest() const
{
    const auto code = static_cast<std::uint8_t>(m_type);
    sendMessage(ExoMessage(ExoMessageType::CardStatus, code, cardStatusData()));
    // The card object reads the device id as the automatic flag.
    sendMessage(ExoMessage(ExoMessageType::SyncSource, m_syncSource == SyncToHost ? AutomaticSync : FixedSync,
                           {m_syncSource}));
    onCardStatusRequest();
}

void ExoCardBase::sendMessage(const ExoMessage& message) const
{
    // Without a sender the frame is dropped.
    if (m_sender)
        m_sender->sendMessage(message);
}

void ExoCardBase::setSyncSource(std::uint8_t code)
{
    // Codes 0 to 9, 253 and 254 are kept; another code, such as 10, falls back to SyncToHost
    // (255).
    const bool known = code <= LastCardPort || code == FreeRun48K || code == WordClock;
    m_syncSource = known ? code : SyncToHost;
}

void ExoCardBase::replyToStatusRequest() const
{
    // Card code, firmware version, temperature, FPGA date, card sample rate (least
    // significant byte first) and the master-slot flag.
    std::string data;
    data.push_back(static_cast<char>(static_cast<std::uint8_t>(m_type)));
    data.push_back(static_cast<char>(FirmwareVersion));
    data.push_back(static_cast<char>(Temperature));
    data.append(FpgaDateSize, '\0');
    // 96000 is 0x00017700, so its bytes go out as 00 77 01 00. The finished data is 18 bytes long.
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<char>((CardSampleRate >> shift) & 0xFF));
    data.push_back(static_cast<char>(NotInMasterSlot));
    sendMessage(ExoMessage(ExoMessageType::Status, 0, data));
}

ExoLogWriter ExoCardBase::debug() const
{
    return ExoLogWriter(m_logger, LogLevel::Debug, m_slot);
}

ExoLogWriter ExoCardBase::info() const
{
    return ExoLogWriter(m_logger, LogLevel::Info, m_slot);
}

ExoLogWriter ExoCardBase::warning() const
{
    return ExoLogWriter(m_logger, LogLevel::Warning, m_slot);
}

ExoLogWriter ExoCardBase::error() const
{
    return ExoLogWriter(m_logger, LogLevel::Error, m_slot);
}

} // namespace Quorvel::EXO::Emulation
