#pragma once

#include "exo/cards/PilotraHeader.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace Quorvel::EXO {

// One Pilotra rack-control message: 16-bit little-endian words: header word, length L
// (words up to the last payload word), payload, and the checksum of the words before it.
class PilotraMessage
{
public:
    // An invalid message: no header, no words.
    PilotraMessage() = default;
    PilotraMessage(PilotraHeader header, std::uint8_t signal, std::int32_t value);
    PilotraMessage(PilotraHeader header, std::uint8_t signal, bool value);
    PilotraMessage(PilotraHeader header, std::uint8_t signal, float value);
    // The payload is n / 2 words, low byte first; an odd last byte is dropped.
    PilotraMessage(PilotraHeader header, std::uint8_t signal, std::initializer_list<std::uint8_t> bytes);
    PilotraMessage(PilotraHeader header, std::uint8_t signal, const std::uint8_t* bytes, std::size_t count);

    PilotraMessage(const PilotraMessage& other);
    PilotraMessage(PilotraMessage&& other) noexcept;
    PilotraMessage& operator=(const PilotraMessage& other);
    PilotraMessage& operator=(PilotraMessage&& other) noexcept;
    ~PilotraMessage() = default;

    // Replaces the payload, keeping header and signal.
    void setMessageData(const std::uint8_t* bytes, std::size_t count);

    bool valid() const { return m_header != PilotraHeader(0); }
    PilotraHeader header() const { return m_header; }
    std::uint8_t signal() const { return m_signal; }
    // Words held: L + 1 for a built message.
    std::size_t size() const { return m_size; }
    std::uint16_t checksum() const;
    // Empty for an invalid message.
    std::string serialize() const;

private:
    void build(const std::uint16_t* payload, std::size_t payloadWords);
    void buildFromValue(std::uint32_t value);

    PilotraHeader m_header = PilotraHeader(0);
    std::uint8_t m_signal = 0;
    std::size_t m_size = 0;
    std::unique_ptr<std::uint16_t[]> m_words;
};

} // namespace Quorvel::EXO
