#pragma once

#include "exo/ExoMessageType.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace Quorvel::EXO {

// One EXO frame: length byte L (3 + data bytes), type, device id, data, then the checksum
// (sum of the L bytes before it, modulo 256). A value type: copies duplicate the bytes.
class ExoMessage
{
public:
    ExoMessage() = default;
    ExoMessage(ExoMessageType type, std::uint8_t deviceId, const std::initializer_list<std::uint8_t>& data);
    ExoMessage(ExoMessageType type, std::uint8_t deviceId, const std::uint8_t* data, unsigned long count);
    ExoMessage(ExoMessageType type, std::uint8_t deviceId, const std::string& data);

    ExoMessage(const ExoMessage& other);
    ExoMessage(ExoMessage&& other) noexcept;
    ExoMessage& operator=(const ExoMessage& other);
    ExoMessage& operator=(ExoMessage&& other) noexcept;
    ~ExoMessage() = default;

    // Rebuilds the frame in place from the parts.
    void setMessageData(ExoMessageType type, std::uint8_t deviceId, const std::uint8_t* data, unsigned long count);

    ExoMessageType type() const;
    std::uint8_t deviceId() const;
    std::uint64_t size() const { return m_size; }
    // The whole frame, checksum included; empty for the empty message.
    std::string serialize() const;
    // Data byte `index`; 0 past the end of the data.
    std::uint8_t dataByte(std::uint8_t index) const;
    std::uint64_t dataSize() const { return m_size < 3 ? 0 : m_size - 3; }
    const std::uint8_t* data() const;

    // A frame received off the wire, already checked: `frame` holds L + 1 bytes.
    static ExoMessage fromFrame(const std::uint8_t* frame, std::uint64_t length);

private:
    std::uint64_t m_size = 0;
    std::unique_ptr<std::uint8_t[]> m_bytes;
};

} // namespace Quorvel::EXO
