#pragma once

#include "engine/mirror/ConsoleChannelBase.h"

namespace Kestrune {
namespace Engine {

// The mirror of an input channel or a matrix output.
class ConsoleChannel : public ConsoleChannelBase<IConsoleChannel>
{

public:
    ConsoleChannel(EMS::IMeterList* meters, ChannelType type, quint16 number, quint16 engineChannel,
                   quint16 busNumber, const std::shared_ptr<IEngineMessageSender>& sender, QObject* parent);
};

} // namespace Engine
} // namespace Kestrune
