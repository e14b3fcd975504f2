#pragma once

#include <QtGlobal>

#include <memory>

namespace Kestrune::Core {

class IExoConnection;

// Gives the byte link of an expansion slot: the emulator's loopback when card emulation
// is on, otherwise the link over the engine.
class IExoConnectionFactory
{
public:
    virtual ~IExoConnectionFactory() = default;
    // `slotIndex` is 0 for the first slot, 1 for the second. Never empty.
    virtual std::shared_ptr<IExoConnection> create(quint8 slotIndex) const = 0;
};

} // namespace Kestrune::Core
