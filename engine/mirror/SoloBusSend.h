#pragma once

#include "engine/mirror/BusLeg.h"
#include "engine/mirror/EngineChannelType.h"
#include "engine/mirror/ISoloBusSend.h"

#include <QtGlobal>

namespace Kestrune {
namespace Engine {

class IChannelEngineMessageSender;
class IConsoleChannel;
class ISoloBusMaster;

// The send of one source channel (or the master) into a solo bus: on while the source
// is soloed on that bus, tapped pre-mute for pre-fader listening and post-fade otherwise.
class SoloBusSend : public ISoloBusSend
{
public:
    static constexpr int PreMuteBase = 1536;
    static constexpr int NodeOff = 256;

    SoloBusSend(IChannelEngineMessageSender* sourceSender, IConsoleChannel* source, ISoloBusMaster* soloBus);

    void initialize() override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;
    // Switch the nodes without touching the flag; only while enabled.
    void disable();
    void enable();

    void sendAllSoloNodeModes(bool on);
    void sendSoloNodeMode(EngineChannelType sourceChannel, BusLeg leg, bool on);
    void sendSoloNodeGain(BusLeg leg);

private:
    bool isMonoWithoutPostFadeInsert() const;
    float soloNodeGain(int sourceIndex, int destinationLeg) const;
    void sendGain(EngineChannelType type, quint16 bus, float gain);

    IChannelEngineMessageSender* m_sourceSender;
    IConsoleChannel* m_source;
    ISoloBusMaster* m_soloBus;
    bool m_enabled = false;
};

} // namespace Engine
} // namespace Kestrune
