/*
 * Builds Pilotra messages as 16-bit words and writes them out as bytes. Every constructor that
 * takes a header reduces its argument to payload words and hands them to build, which allocates
 * the buffer and fills in header, length and checksum. The buffer has a single owner, so copying
 * duplicates it and moving empties the source. A header of 0 marks a message as invalid, whether
 * or not it holds words.
 */
#include "exo/cards/PilotraMessage.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace Quorvel::EXO {

namespace {
// Header word and length word come before the payload.
constexpr std::size_t LeadingWords = 2;

std::vector<std::uint16_t> wordsOf(const std::uint8_t* bytes, std::size_t count)
{
    std::vector<std::uint16_t> words(count / 2);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return words;
}
} // namespace

PilotraMessage::PilotraMessage(PilotraHeader header, std::uint8_t signal, std::int32_t value)
    : m_header(header)
    , m_signal(signal)
{
    buildFromValue(static_cast<std::uint32_t>(value));
}

PilotraMessage::PilotraMessage(PilotraHeader header, std::uint8_t signal, bool value)
    : m_header(header)
    , m_signal(signal)
{
    buildFromValue(value ? 1u : 0u);
}

PilotraMessage::PilotraMessage(PilotraHeader header, std::uint8_t signal, float value)
    : m_header(header)
    , m_signal(signal)
{
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    // Copies the float's bit pattern instead of converting the number: 1.0f becomes 0x3F800000,
    // sent as the words 0x0000 and 0x3F80.
    std::memcpy(&bits, &value, sizeof bits);
    buildFromValue(bits);
}

PilotraMessage::PilotraMessage(PilotraHeader header, std::uint8_t signal, std::initializer_list<std::uint8_t> bytes)
    : PilotraMessage(header, signal, bytes.begin(), bytes.size())
{
}

PilotraMessage::PilotraMessage(PilotraHeader header, std::uint8_t signal, const std::uint8_t* bytes, std::size_t count)
    : m_header(header)
    , m_signal(signal)
{
    setMessageData(bytes, count);
}

PilotraMessage::PilotraMessage(const PilotraMessage& other)
    : m_header(other.m_header)
    , m_signal(other.m_signal)
    , m_size(other.m_size)
{
    // A message without words stays without them; otherwise the copy gets its own buffer.
    if (other.m_words) {
        m_words = std::make_unique<std::uint16_t[]>(m_size);
        std::copy_n(other.m_words.get(), m_size, m_words.get());
    }
}

PilotraMessage::PilotraMessage(PilotraMessage&& other) noexcept
    : m_header(std::exchange(other.m_header, PilotraHeader(0)))
    , m_signal(std::exchange(other.m_signal, 0))
    , m_size(std::exchange(other.m_size, 0))
    , m_words(std::move(other.m_words))
{
}

PilotraMessage& PilotraMessage::operator=(const PilotraMessage& other)
{
    if (this != &other) {
        // The copy is made before this message changes, so a failed allocation leaves it as it
        // was.
        PilotraMessage copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PilotraMessage& PilotraMessage::operator=(PilotraMessage&& other) noexcept
{
    if (this != &other) {
        m_header = std::exchange(other.m_header, PilotraHeader(0));
        m_signal = std::exchange(other.m_signal, 0);
        m_size = std::exchange(other.m_size, 0);
        m_words = std::move(other.m_words);
    }
    return *this;
}

void PilotraMessage::setMessageData(const std::uint8_t* bytes, std::size_t count)
{
    // Null bytes count as no payload, which still builds three words: header, length 2 and
    // checksum.
    const auto payload = wordsOf(bytes, bytes ? count : 0);
    build(payload.data(), payload.size());
}

void PilotraMessage::buildFromValue(std::uint32_t value)
{
    const std::uint16_t payload[] = {static_cast<std::uint16_t>(value), static_cast<std::uint16_t>(value >> 16)};
    build(payload, 2);
}

void PilotraMessage::build(const std::uint16_t* payload, std::size_t payloadWords)
{
    const std::size_t length = payloadWords + LeadingWords;
    // One more than the length, for the checksum. Header 0x4800 with signal 3 and the integer 10
    // gives 0x4803, 4, 10, 0 and the checksum 0x4811.
    m_size = length + 1;
    m_words = std::make_unique<std::uint16_t[]>(m_size);
    const auto header = static_cast<std::uint32_t>(m_header);
    // The signal is added within the low byte only, so a carry cannot alter the high byte: 0x200F
    // with signal 0xF8 gives 0x2007.
    m_words[0] = static_cast<std::uint16_t>((header & 0xFF00) | ((header + m_signal) & 0xFF));
    m_words[1] = static_cast<std::uint16_t>(length);
    std::copy_n(payload, payloadWords, m_words.get() + LeadingWords);
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum = static_cast<std::uint16_t>(sum + m_words[i]);
    m_words[length] = sum;
}

std::uint16_t PilotraMessage::checksum() const
{
    return m_words && m_size > 0 ? m_words[m_size - 1] : 0;
}

std::string PilotraMessage::serialize() const
{
    // Both tests are needed: setMessageData on a default message builds words while the header
    // stays 0.
    if (!valid() || !m_words)
        return {};
    std::string bytes;
    bytes.reserve(2 * m_size);
    for (std::size_t i = 0; i < m_size; ++i) {
        bytes.push_back(static_cast<char>(m_words[i] & 0xFF));
        bytes.push_back(static_cast<char>(m_words[i] >> 8));
    }
    return bytes;
}

} // namespace Quorvel::EXO
