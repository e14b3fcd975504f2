#pragma once

#include "engine/mirror/BusLeg.h"
#include "engine/mirror/IConsoleChannel.h"

#include <QtGlobal>

#include <memory>

namespace Kestrune {
namespace Engine {

class IBusSend;

// A bus, or the master, as the sends into it see it.
class IBusMaster : public IConsoleChannel
{
public:
    // Marks a leg that the bus does not have.
    static constexpr quint16 NoBus = 65535;

    // The engine bus of that leg, or NoBus.
    virtual quint16 busNumber(BusLeg leg) const = 0;
    // Console messages name a send's bus by this index.
    virtual quint16 consoleBusIndex() const = 0;
    // Remembers a send so that it can be told when the bus changes; does not keep it alive.
    virtual void registerSend(const std::weak_ptr<IBusSend>& send) = 0;
};

} // namespace Engine
} // namespace Kestrune
