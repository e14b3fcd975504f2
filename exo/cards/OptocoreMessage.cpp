/*
 * Frames data for the Optocore module and gives bounds-checked access to the bytes of a received
 * message. Both sending constructors go through build, which needs m_id to be set already; the
 * receiving one copies the bytes and takes the id from them. Input of an unacceptable size throws
 * nothing and leaves the message empty.
 */
#include "exo/cards/OptocoreMessage.h"

namespace Quorvel::EXO {

namespace {
constexpr std::size_t HeaderSize = 4;
constexpr std::size_t FrameOverhead = 5; // header and checksum
constexpr std::size_t MinimumReceived = 3;
constexpr std::uint8_t Marker = 0xFF;
} // namespace

OptocoreMessage::OptocoreMessage(OptocoreMessageId id, OptocoreRingAddress ring, std::initializer_list<std::uint8_t> data)
    : m_id(id)
{
    build(ring, data.begin(), data.size());
}

OptocoreMessage::OptocoreMessage(OptocoreMessageId id, OptocoreRingAddress ring, const std::vector<std::uint8_t>& data)
    : m_id(id)
{
    build(ring, data.data(), data.size());
}

OptocoreMessage::OptocoreMessage(const std::uint8_t* bytes, std::size_t count)
    : m_id(OptocoreMessageId::ReadId)
{
    // The minimum of three bytes keeps the read of the id at index 1 in bounds.
    if (!bytes || count < MinimumReceived || count > MaximumSize)
        return;
    m_bytes.assign(bytes, bytes + count);
    m_id = static_cast<OptocoreMessageId>(m_bytes[1]);
}

void OptocoreMessage::build(OptocoreRingAddress ring, const std::uint8_t* data, std::size_t count)
{
    if (count + FrameOverhead > MaximumSize)
        return;
    m_bytes.reserve(count + FrameOverhead);
    // The length byte does not count itself: one data byte gives 5 in a message of 6 bytes.
    m_bytes.push_back(static_cast<std::uint8_t>(count + HeaderSize));
    m_bytes.push_back(static_cast<std::uint8_t>(m_id));
    m_bytes.push_back(static_cast<std::uint8_t>(ring));
    m_bytes.push_back(Marker);
    m_bytes.insert(m_bytes.end(), data, data + count);
    std::uint8_t sum = 0;
    for (std::uint8_t b : m_bytes)
        sum = static_cast<std::uint8_t>(sum + b);
    m_bytes.push_back(sum);
}

std::uint8_t OptocoreMessage::getMessageByte(std::size_t index) const
{
    return index < m_bytes.size() ? m_bytes[index] : 0;
}

std::uint8_t OptocoreMessage::getDataByte(std::size_t index) const
{
    return getMessageByte(HeaderSize + index);
}

const std::uint8_t* OptocoreMessage::data() const
{
    // Null goes with a size() of 0; a message of 21 bytes holds 16 data bytes.
    return m_bytes.size() > FrameOverhead ? m_bytes.data() + HeaderSize : nullptr;
}

std::size_t OptocoreMessage::size() const
{
    return m_bytes.size() > FrameOverhead ? m_bytes.size() - FrameOverhead : 0;
}

std::string OptocoreMessage::serialize() const
{
    return std::string(m_bytes.begin(), m_bytes.end());
}

} // namespace Quorvel::EXO
