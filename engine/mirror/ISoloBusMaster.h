#pragma once

#include "engine/mirror/AudioMode.h"
#include "engine/mirror/BusLeg.h"
#include "engine/protocol/ChannelType.h"

#include <QtGlobal>

#include <memory>

namespace Kestrune {
namespace Engine {

class ISoloBusSend;

// A solo bus as the sends into it see it.
class ISoloBusMaster
{
public:
    // Where the solo bus picks up its sources.
    enum Position : int {
        PreFaderListen = 0,
        AfterFaderListen = 1,
    };

    virtual ~ISoloBusMaster() = default;

    virtual quint16 number() const = 0;
    virtual ChannelType type() const = 0;
    // Stereo when the solo bus is stereo, else mono.
    virtual AudioMode mode() const = 0;
    virtual Position position() const = 0;
    // The engine solo bus of that leg; 65535 when there is no such leg.
    virtual quint16 busNumber(BusLeg leg) const = 0;
    virtual void registerSend(const std::weak_ptr<ISoloBusSend>& send) = 0;
};

} // namespace Engine
} // namespace Kestrune
