#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The byte pipe of one slot. The library calls it on its pumping thread only; the host
// may add received bytes on another thread and guards its receive buffer itself.
class IExoConnection
{
public:
    virtual ~IExoConnection() = default;
    // Drops every received byte not read yet.
    virtual void clear() = 0;
    virtual std::uint8_t slot() const = 0;
    // Received bytes waiting; the library only tests it against zero.
    virtual unsigned long readCount() const = 0;
    // Moves at most `capacity` waiting bytes, oldest first, into `buffer`.
    virtual unsigned long read(char* buffer, unsigned long capacity) = 0;
    // Sends the bytes in order; the library does not examine the result.
    virtual unsigned long write(const char* data, unsigned long count) = 0;
};

} // namespace Quorvel::EXO
