/*
 * Adds to the common strip the list of sends that feed it. A change of type or stereo goes to
 * EmsChannel first and then to each live send, so that a send asking the bus about itself finds
 * the new state.
 */
#include "engine/mirror/ConsoleBusChannel.h"

#include "engine/mirror/IBusSend.h"

namespace Kestrune {
namespace Engine {

ConsoleBusChannel::ConsoleBusChannel(EMS::IMeterList* meters, ChannelType type, quint16 number, quint16 engineChannel,
                                     quint16 busNumber, quint16 consoleBusIndex,
                                     const std::shared_ptr<IEngineMessageSender>& sender, QObject* parent)
    : ConsoleChannelBase<IBusMaster>(meters, type, number, engineChannel, busNumber, sender, parent)
    , m_consoleBusIndex(consoleBusIndex)
{
}

quint16 ConsoleBusChannel::busNumber(BusLeg leg) const
{
    switch (leg) {
    case BusLeg::LeftLeg: return EmsChannel::busNumber();
    // The right leg is the bus after the left one: a base number of 10 gives 10 and 11. There is
    // no centre, so that leg yields NoBus.
    case BusLeg::RightLeg: return quint16(EmsChannel::busNumber() + 1);
    default: return IBusMaster::NoBus;
    }
}

void ConsoleBusChannel::registerSend(const std::weak_ptr<IBusSend>& send)
{
    m_sends.push_back(send);
}

bool ConsoleBusChannel::setChannelType(ChannelType type)
{
    const bool accepted = EmsChannel::setChannelType(type);
    // A refused type leaves the bus as it was, so the sends are not told.
    if (accepted)
        informSends();
    return accepted;
}

void ConsoleBusChannel::switchStereo()
{
    EmsChannel::switchStereo();
    informSends();
}

void ConsoleBusChannel::informSends()
{
    // Expired sends are passed over; they stay in the list.
    for (const auto& send : m_sends) {
        if (const auto live = send.lock())
            live->onBusMasterChanged();
    }
}

} // namespace Engine
} // namespace Kestrune
