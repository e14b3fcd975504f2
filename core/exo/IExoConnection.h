#pragma once

#include "exo/IExoConnection.h"

#include <cstddef>

namespace Kestrune::Core {

// The byte link of one expansion slot as the console provides it: the card library reads
// and writes through it while it is pumped, and the bytes the card sends back are handed
// in from whichever thread receives them.
class IExoConnection : public Quorvel::EXO::IExoConnection
{
public:
    ~IExoConnection() override = default;
    // Appends the bytes to what waits for the library's next read; any thread.
    virtual void receiveExoData(const char* data, std::size_t size) = 0;
};

} // namespace Kestrune::Core
