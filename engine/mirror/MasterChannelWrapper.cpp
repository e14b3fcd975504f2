/*
 * Wraps a group-bus strip so that it can be asked for the bus of each leg, and forwards route
 * conversion, initialisation and console messages to the strip's own methods.
 */
#include "engine/mirror/MasterChannelWrapper.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace Kestrune {
namespace Engine {

MasterChannelWrapper::MasterChannelWrapper(EMS::IMeterList* meters, quint16 number, quint16 engineChannel,
                                           quint16 busNumber, bool centreLeg,
                                           const std::shared_ptr<IEngineMessageSender>& sender)
    : EMS::EmsChannel(meters, ChannelType::GroupBus, false, number, engineChannel, busNumber, sender, centreLeg,
                      nullptr)
{
}

// With bus number 5 the left leg gives 5, the right leg 6 and any other leg NoBus. The
// EmsChannel:: prefix is needed because this overload hides the base method of the same name.
quint16 MasterChannelWrapper::busNumber(BusLeg leg) const
{
    switch (leg) {
    case BusLeg::LeftLeg: return EmsChannel::busNumber();
    case BusLeg::RightLeg: return quint16(EmsChannel::busNumber() + 1);
    default: return NoBus;
    }
}

EMS::EngineMessage::EngineHeader MasterChannelWrapper::convertRoute(const EMS::ConsoleMessage& message) const
{
    return convertToRoute(message);
}

void MasterChannelWrapper::initialize()
{
    initialiseChannel();
}

void MasterChannelWrapper::receiveConsoleMessage(const EMS::ConsoleMessage& message,
                                                 EMS::EngineMessage::EngineHeader route)
{
    onReceiveConsoleMessage(message, route);
}

} // namespace Engine
} // namespace Kestrune
