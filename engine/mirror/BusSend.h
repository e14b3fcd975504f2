#pragma once

#include "engine/mirror/BusLeg.h"
#include "engine/mirror/EngineChannelType.h"
#include "engine/mirror/IBusSend.h"
#include "engine/protocol/EngineMessage.h"

#include <QtGlobal>

namespace Kestrune {
namespace Engine {

class IBusMaster;
class IChannelEngineMessageSender;
class IConsoleChannel;

// The send of one source channel into one bus or the master: the engine's Bussing nodes
// from each source channel to each leg of the bus, their mode words and their gains.
// Owns neither the source nor the bus.
class BusSend : public IBusSend
{
public:
    static constexpr int NodeOff = 256;
    // Fixed gains into a left-centre-right master.
    static constexpr float StereoGroupSideGain = 0.8913f;
    static constexpr float StereoGroupCentreGain = 0.3981f;
    static constexpr float MonoGroupSideGain = 0.7079f;

    BusSend(IChannelEngineMessageSender* sourceSender, IConsoleChannel* source, IBusMaster* bus);

    void initialize();
    void onBusMasterChanged() override;

    void setMute(bool muted);
    void setPrePostMode(EMS::EngineMessage::PrePostMode mode);
    void setGain(float db);
    void setPan(float pan);
    // The level into the mono leg of a left-right-plus-mono master; inputs only.
    void setLrmGain(float db);

    quint16 consoleBusIndex() const;
    // The tap counts only on aux buses.
    EMS::EngineMessage::PrePostMode prePostMode() const;
    int getMutedNodeMode() const { return NodeOff; }
    int getCenterNodeModeValue(int sourceChannel) const;

    bool muted() const { return m_muted; }
    float gain() const { return m_gain; }
    float pan() const { return m_pan; }
    float lrmGain() const { return m_lrmGain; }

    void sendNodeMode();
    void sendNodeGain();

private:
    bool isAuxSend() const;
    bool isMonoSource() const;
    // The source channel that carries a mono source's send.
    EngineChannelType monoSourceChannel() const;
    void sendWord(EngineChannelType type, BusLeg leg, int word);
    void sendGain(EngineChannelType type, BusLeg leg, float gain);
    void sendStereoRule(float g);
    void sendLcrRule(float g);

    IChannelEngineMessageSender* m_sourceSender;
    IConsoleChannel* m_source;
    IBusMaster* m_bus;
    float m_gain = 0.0f;
    float m_pan = 0.0f;
    float m_lrmGain = 0.0f;
    bool m_muted = true;
    EMS::EngineMessage::PrePostMode m_tap = EMS::EngineMessage::PostFade;
};

} // namespace Engine
} // namespace Kestrune
