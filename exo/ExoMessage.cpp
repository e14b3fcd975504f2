/*
 * Builds, copies and reads single frames held in one heap buffer. The stored size is the frame's
 * length without its checksum, so buffers hold one byte more than m_size. An empty message has
 * size 0 and no buffer, and the readers check for that before they touch bytes.
 */
#include "exo/ExoMessage.h"

#include <algorithm>
#include <utility>

namespace Quorvel::EXO {

namespace {
constexpr std::uint64_t HeaderSize = 3;
}

ExoMessage::ExoMessage(ExoMessageType type, std::uint8_t deviceId, const std::initializer_list<std::uint8_t>& data)
{
    setMessageData(type, deviceId, data.begin(), static_cast<unsigned long>(data.size()));
}

ExoMessage::ExoMessage(ExoMessageType type, std::uint8_t deviceId, const std::uint8_t* data, unsigned long count)
{
    setMessageData(type, deviceId, data, count);
}

ExoMessage::ExoMessage(ExoMessageType type, std::uint8_t deviceId, const std::string& data)
{
    setMessageData(type, deviceId, reinterpret_cast<const std::uint8_t*>(data.data()),
                   static_cast<unsigned long>(data.size()));
}

ExoMessage::ExoMessage(const ExoMessage& other)
    : m_size(other.m_size)
{
    if (other.m_bytes) {
        m_bytes = std::make_unique<std::uint8_t[]>(m_size + 1);
        std::copy_n(other.m_bytes.get(), m_size + 1, m_bytes.get());
    }
}

// Size and buffer leave together, so the source becomes a proper empty message.
ExoMessage::ExoMessage(ExoMessage&& other) noexcept
    : m_size(std::exchange(other.m_size, 0))
    , m_bytes(std::move(other.m_bytes))
{
}

ExoMessage& ExoMessage::operator=(const ExoMessage& other)
{
    if (this != &other) {
        // The copy is made first: if its allocation throws, this message is unchanged.
        ExoMessage copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ExoMessage& ExoMessage::operator=(ExoMessage&& other) noexcept
{
    if (this != &other) {
        m_size = std::exchange(other.m_size, 0);
        m_bytes = std::move(other.m_bytes);
    }
    return *this;
}

void ExoMessage::setMessageData(ExoMessageType type, std::uint8_t deviceId, const std::uint8_t* data,
                                unsigned long count)
{
    // At most 252 data bytes fit, as 252 + 3 = 255.
    m_size = count + HeaderSize;
    // The old buffer is released here, before data is copied, so data must not point into this
    // message.
    m_bytes = std::make_unique<std::uint8_t[]>(m_size + 1);
    // A length past 255 wraps here; the send queue refuses such frames.
    m_bytes[0] = static_cast<std::uint8_t>(m_size);
    m_bytes[1] = static_cast<std::uint8_t>(type);
    m_bytes[2] = deviceId;
    if (count > 0)
        std::copy_n(data, count, m_bytes.get() + HeaderSize);
    // A status request with type 30, device 0 and no data becomes 3, 30, 0 with checksum 33.
    std::uint8_t sum = 0;
    for (std::uint64_t i = 0; i < m_size; ++i)
        sum = static_cast<std::uint8_t>(sum + m_bytes[i]);
    m_bytes[m_size] = sum;
}

ExoMessage ExoMessage::fromFrame(const std::uint8_t* frame, std::uint64_t length)
{
    // Length and checksum are taken as they come; the parser has compared them before calling.
    ExoMessage message;
    message.m_size = length;
    message.m_bytes = std::make_unique<std::uint8_t[]>(length + 1);
    std::copy_n(frame, length + 1, message.m_bytes.get());
    return message;
}

ExoMessageType ExoMessage::type() const
{
    if (!m_bytes || m_size < 2)
        return ExoMessageType::Invalid;
    return static_cast<ExoMessageType>(m_bytes[1]);
}

std::uint8_t ExoMessage::deviceId() const
{
    if (!m_bytes || m_size < 3)
        return 0;
    return m_bytes[2];
}

std::string ExoMessage::serialize() const
{
    if (!m_bytes)
        return {};
    return std::string(reinterpret_cast<const char*>(m_bytes.get()), m_size + 1);
}

std::uint8_t ExoMessage::dataByte(std::uint8_t index) const
{
    // The sum is 64 bits wide and cannot wrap. With size 5, index 1 is the last data byte and
    // index 2 gives 0.
    if (!m_bytes || index + HeaderSize >= m_size)
        return 0;
    return m_bytes[index + HeaderSize];
}

const std::uint8_t* ExoMessage::data() const
{
    // Null when the frame carries no data, so callers need dataSize() as well.
    if (!m_bytes || m_size < HeaderSize + 1)
        return nullptr;
    return m_bytes.get() + HeaderSize;
}

} // namespace Quorvel::EXO
