/*
 * Builds V2424 rack messages in one buffer: length, device id, message id, command, then data. The
 * copy constructor reuses the one that takes raw bytes. Input over MaxSize makes the constructors
 * return before they allocate.
 */
#include "exo/cards/V2424Message.h"

#include <algorithm>

namespace Quorvel::EXO {

V2424Message::V2424Message(V2424CommandId command, const std::uint8_t* data, std::size_t count, std::uint8_t deviceId)
{
    if (HeaderSize + count > MaxSize)
        return;
    m_size = HeaderSize + count;
    m_bytes = std::make_unique<std::uint8_t[]>(m_size);
    // The length byte does not count itself, so it is one less than the whole size.
    m_bytes[0] = static_cast<std::uint8_t>(m_size - 1);
    m_bytes[1] = deviceId;
    m_bytes[2] = 0;
    m_bytes[3] = static_cast<std::uint8_t>(command);
    if (data && count > 0)
        std::copy_n(data, count, m_bytes.get() + HeaderSize);
}

V2424Message::V2424Message(V2424CommandId command, std::initializer_list<std::uint8_t> data, std::uint8_t deviceId)
    : V2424Message(command, data.begin(), data.size(), deviceId)
{
}

V2424Message::V2424Message(const std::uint8_t* bytes, std::size_t count)
{
    if (!bytes || count == 0 || count > MaxSize)
        return;
    m_size = count;
    m_bytes = std::make_unique<std::uint8_t[]>(m_size);
    std::copy_n(bytes, count, m_bytes.get());
}

V2424Message::V2424Message(const V2424Message& other)
    : V2424Message(other.m_bytes.get(), other.m_size)
{
}

V2424Message& V2424Message::operator=(const V2424Message& other)
{
    if (this != &other)
        *this = V2424Message(other);
    return *this;
}

void V2424Message::setMessageId(std::uint8_t id)
{
    // The id is the third byte, so shorter messages are left alone.
    if (m_size > 2)
        m_bytes[2] = id;
}

} // namespace Quorvel::EXO
