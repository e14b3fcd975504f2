#pragma once

#include "exo/cards/V2424CommandId.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace Quorvel::EXO {

// One rack message of the V2424 card: length (size - 1), device id, message id, command
// id, then at most 22 data bytes. A message that would be longer is empty. Bytes read past
// the end, of a short message or of the empty one, read 0.
class V2424Message
{
public:
    static constexpr std::size_t MaxSize = 26;
    static constexpr std::size_t HeaderSize = 4;
    static constexpr std::uint8_t AllDevices = 255;
    // The data of a Discovery message, sent with its closing zero byte.
    static constexpr char DiscoveryText[] = "DiscoveryV2";

    V2424Message() = default;
    V2424Message(V2424CommandId command, const std::uint8_t* data, std::size_t count, std::uint8_t deviceId);
    V2424Message(V2424CommandId command, std::initializer_list<std::uint8_t> data, std::uint8_t deviceId);
    // A received message, copied as it is.
    V2424Message(const std::uint8_t* bytes, std::size_t count);

    V2424Message(const V2424Message& other);
    V2424Message(V2424Message&& other) noexcept = default;
    V2424Message& operator=(const V2424Message& other);
    V2424Message& operator=(V2424Message&& other) noexcept = default;
    ~V2424Message() = default;

    const std::uint8_t* getData() const { return m_bytes.get(); }
    std::size_t getSize() const { return m_size; }
    // Byte `index`; 0 past the end.
    std::uint8_t byteAt(std::size_t index) const { return index < m_size ? m_bytes[index] : 0; }
    std::uint8_t getMessageLength() const { return byteAt(0); }
    std::uint8_t getDeviceId() const { return byteAt(1); }
    std::uint8_t getMessageId() const { return byteAt(2); }
    std::uint8_t getCommandId() const { return byteAt(3); }
    void setMessageId(std::uint8_t id);

private:
    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::size_t m_size = 0;
};

} // namespace Quorvel::EXO
