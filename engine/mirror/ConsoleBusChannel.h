#pragma once

#include "engine/mirror/ConsoleChannelBase.h"
#include "engine/mirror/IBusMaster.h"

#include <memory>
#include <vector>

namespace Kestrune {
namespace Engine {

// The mirror of an aux or group bus: a strip that other channels send to. Tells the sends
// into it when its type or stereo flag changes.
class ConsoleBusChannel : public ConsoleChannelBase<IBusMaster>
{

public:
    ConsoleBusChannel(EMS::IMeterList* meters, ChannelType type, quint16 number, quint16 engineChannel,
                      quint16 busNumber, quint16 consoleBusIndex, const std::shared_ptr<IEngineMessageSender>& sender,
                      QObject* parent);

    quint16 busNumber(BusLeg leg) const override;
    quint16 consoleBusIndex() const override { return m_consoleBusIndex; }
    void registerSend(const std::weak_ptr<IBusSend>& send) override;

    bool setChannelType(ChannelType type) override;
    void switchStereo() override;

private:
    void informSends();

    quint16 m_consoleBusIndex;
    std::vector<std::weak_ptr<IBusSend>> m_sends;
};

} // namespace Engine
} // namespace Kestrune
