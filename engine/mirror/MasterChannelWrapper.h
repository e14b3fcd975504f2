#pragma once

#include "engine/mirror/BusLeg.h"
#include "engine/mirror/EmsChannel.h"

namespace Kestrune {
namespace Engine {

// One leg pair of the master bus: an ordinary group-bus strip (type 3) without parent.
class MasterChannelWrapper : public EMS::EmsChannel
{
    Q_OBJECT

public:
    MasterChannelWrapper(EMS::IMeterList* meters, quint16 number, quint16 engineChannel, quint16 busNumber,
                         bool centreLeg, const std::shared_ptr<IEngineMessageSender>& sender);

    quint16 leftEngineChannelNumber() const { return engineChannelNumber(); }
    quint16 rightEngineChannelNumber() const { return quint16(engineChannelNumber() + 1); }
    // Leg 0 and 1 of this pair; any other leg has no bus.
    quint16 busNumber(BusLeg leg) const;
    EMS::EngineMessage::EngineHeader convertRoute(const EMS::ConsoleMessage& message) const;
    void initialize();
    void receiveConsoleMessage(const EMS::ConsoleMessage& message, EMS::EngineMessage::EngineHeader route);
};

} // namespace Engine
} // namespace Kestrune
