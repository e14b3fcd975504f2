#pragma once

#include "exo/cards/OptocoreMessageId.h"
#include "exo/cards/OptocoreRingAddress.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Quorvel::EXO {

// One Optocore module message: length (bytes after it), id, ring address, 0xFF, data,
// and the 8-bit sum of everything before it. At most 249 bytes.
class OptocoreMessage
{
public:
    static constexpr std::size_t MaximumSize = 249;

    OptocoreMessage(OptocoreMessageId id, OptocoreRingAddress ring, std::initializer_list<std::uint8_t> data);
    OptocoreMessage(OptocoreMessageId id, OptocoreRingAddress ring, const std::vector<std::uint8_t>& data);
    // A received message, taken as it is; empty with id 128 unless 3 to 249 bytes.
    OptocoreMessage(const std::uint8_t* bytes, std::size_t count);

    OptocoreMessageId messageId() const { return m_id; }
    std::uint8_t getMessageByte(std::size_t index) const;
    std::uint8_t getDataByte(std::size_t index) const;
    const std::uint8_t* data() const;
    // Data bytes.
    std::size_t size() const;
    std::string serialize() const;
    bool empty() const { return m_bytes.empty(); }

private:
    void build(OptocoreRingAddress ring, const std::uint8_t* data, std::size_t count);

    std::vector<std::uint8_t> m_bytes;
    OptocoreMessageId m_id;
};

} // namespace Quorvel::EXO
