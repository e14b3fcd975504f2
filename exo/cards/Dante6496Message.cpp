/*
 * Builds and checks the byte image of one Dante 64x96 message. The sending constructor allocates
 * header and payload, fills in the fixed fields and leaves socket, socket type and payload zero
 * for the caller to write. The receiving constructor copies the frame's data and runs the checks
 * at once, so valid() has its answer before a field is read. The accessors decode straight from
 * the stored bytes.
 */
#include "exo/cards/Dante6496Message.h"

#include "exo/ExoLogWriter.h"
#include "exo/ExoMessage.h"
#include "exo/ExoSlotLogger.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace Quorvel::EXO {

namespace {
constexpr char Magic[] = {'D', 'N', 'T', 'E'};
constexpr std::size_t LengthOffset = 4;
constexpr std::size_t VersionOffset = 8;
constexpr std::size_t CommandOffset = 9;
// The length field counts from the protocol version on.
constexpr std::size_t LengthBase = 8;
// The four bytes at offsets 8 to 11, which the length field counts along with the payload.
constexpr std::uint16_t LengthBeyondPayload = 4;
} // namespace

Dante6496Message::Dante6496Message(Dante6496CommandId command, unsigned short dataSize,
                                   std::shared_ptr<ExoSlotLogger> logger)
    : m_logger(std::move(logger))
    , m_bytes(std::make_unique<std::uint8_t[]>(HeaderSize + dataSize))
    , m_size(HeaderSize + dataSize)
{
    std::memcpy(m_bytes.get(), Magic, sizeof Magic);
    // A payload of 4 bytes gives length 8, stored as 00 08; the whole message is then 16 bytes.
    const auto length = static_cast<std::uint16_t>(dataSize + LengthBeyondPayload);
    m_bytes[LengthOffset] = static_cast<std::uint8_t>(length >> 8);
    m_bytes[LengthOffset + 1] = static_cast<std::uint8_t>(length);
    m_bytes[6] = 0x00;
    m_bytes[7] = 0x01;
    m_bytes[VersionOffset] = ProtocolVersion;
    m_bytes[CommandOffset] = static_cast<std::uint8_t>(command);
}

Dante6496Message::Dante6496Message(const ExoMessage& frame, std::shared_ptr<ExoSlotLogger> logger)
    : m_logger(std::move(logger))
    , m_size(frame.dataSize())
{
    // Never an empty array, so that the accessors point at something.
    m_bytes = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(m_size, HeaderSize));
    if (m_size > 0)
        std::copy_n(frame.data(), m_size, m_bytes.get());
    validate();
}

void Dante6496Message::validate()
{
    auto log = [this] {
        return ExoLogWriter(m_logger ? m_logger->logger() : nullptr, LogLevel::Error, m_logger ? m_logger->slot() : 0);
    };
    // Tested first because a size below 8 would wrap the unsigned subtraction in the length check.
    if (m_size < HeaderSize) {
        log() << "Invalid Dante message size " << static_cast<unsigned long>(m_size);
        m_valid = false;
    } else {
        if (std::memcmp(m_bytes.get(), Magic, sizeof Magic) != 0) {
            log() << "Invalid Dante header.";
            m_valid = false;
        }
        if (m_size - LengthBase != danteMessageSize()) {
            log() << "Invalid Dante message length " << danteMessageSize();
            m_valid = false;
        }
    }
    if (m_valid)
        return;
    std::string dump;
    char part[8];
    for (std::size_t i = 0; i < m_size; ++i) {
        std::snprintf(part, sizeof part, "%02x, ", m_bytes[i]);
        dump += part;
    }
    log() << "Invalid Dante message: " << dump;
}

std::uint8_t Dante6496Message::commandId() const
{
    return m_bytes[CommandOffset];
}

std::uint8_t Dante6496Message::protocolVersion() const
{
    return m_bytes[VersionOffset];
}

std::uint16_t Dante6496Message::danteMessageSize() const
{
    return static_cast<std::uint16_t>(m_bytes[LengthOffset] << 8 | m_bytes[LengthOffset + 1]);
}

// A valid message has at least 12 bytes, so its length field is at least 4 and the subtraction
// cannot wrap.
std::uint16_t Dante6496Message::danteDataSize() const
{
    return static_cast<std::uint16_t>(danteMessageSize() - LengthBeyondPayload);
}

} // namespace Quorvel::EXO
