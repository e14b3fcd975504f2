/*
 * Reads one message from raw bytes in steps that each rely on the one before: size, header and
 * length, then checksum. The message is rebuilt through PilotraMessage, whose own checksum is
 * compared with the received one. A rejection returns a default message, which the caller can tell
 * by valid(), since accepted headers start at 0x2000.
 */
#include "exo/cards/PilotraMessageParser.h"

#include "exo/ExoLogWriter.h"
#include "exo/ExoSlotLogger.h"

#include <utility>

namespace Quorvel::EXO {

namespace {
constexpr std::size_t MinimumSize = 4;
// Header words above this one, and those with a high byte of 0x21, carry a signal
// number in their low byte.
constexpr std::uint32_t LastWholeHeader = 0x41FF;
constexpr std::uint8_t SignalHeaderHighByte = 0x21;
constexpr std::uint32_t LowestHeader = 0x2000;
constexpr std::uint32_t HighestHeader = 0x6400;
// Header and length words; a shorter length leaves no room for them.
constexpr std::uint32_t MinimumLength = 2;
} // namespace

PilotraMessageParser::PilotraMessageParser(std::shared_ptr<ExoSlotLogger> logger)
    : m_logger(std::move(logger))
{
}

void PilotraMessageParser::warn(const char* text) const
{
    // Without a slot logger the writer gets a null logger and slot 0.
    ExoLogWriter(m_logger ? m_logger->logger() : nullptr, LogLevel::Warning, m_logger ? m_logger->slot() : 0) << text;
}

PilotraMessage PilotraMessageParser::parse(const std::uint8_t* data, std::size_t size) const
{
    if (!data || size < MinimumSize) {
        warn("PilotraMessageParser: The control message buffer data size was too small.");
        return {};
    }

    const std::uint32_t word = data[0] | std::uint32_t(data[1]) << 8;
    std::uint32_t header = word;
    std::uint8_t signal = 0;
    // Splits 0x4803 into header 0x4800 and signal 3, while 0x202E stays whole with signal 0.
    if (word > LastWholeHeader || data[1] == SignalHeaderHighByte) {
        header = std::uint32_t(data[1]) << 8;
        signal = data[0];
    }

    const std::size_t length = data[2] | std::size_t(data[3]) << 8;
    // The length leaves out the checksum word, so length 4 needs 2 * 4 + 2 = 10 bytes. This check
    // keeps the reads below in bounds and the payload size from going below zero.
    if (header < LowestHeader || header > HighestHeader || length < MinimumLength || 2 * length + 2 > size) {
        warn("PilotraMessageParser: The control message header was invalid or message length was too big.");
        return {};
    }

    PilotraMessage message(static_cast<PilotraHeader>(header), signal, data + 4, 2 * length - 4);
    const std::uint16_t received = static_cast<std::uint16_t>(data[2 * length] | data[2 * length + 1] << 8);
    if (message.checksum() != received) {
        warn("PilotraMessageParser: The control message checksum was invalid.");
        return {};
    }
    return message;
}

} // namespace Quorvel::EXO
