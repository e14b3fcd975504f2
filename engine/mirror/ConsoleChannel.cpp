/*
 * Hands its arguments unchanged to ConsoleChannelBase, which holds the behaviour; this class only
 * settles the interface as IConsoleChannel.
 */
#include "engine/mirror/ConsoleChannel.h"

namespace Kestrune {
namespace Engine {

ConsoleChannel::ConsoleChannel(EMS::IMeterList* meters, ChannelType type, quint16 number, quint16 engineChannel,
                               quint16 busNumber, const std::shared_ptr<IEngineMessageSender>& sender,
                               QObject* parent)
    : ConsoleChannelBase<IConsoleChannel>(meters, type, number, engineChannel, busNumber, sender, parent)
{
}

} // namespace Engine
} // namespace Kestrune
