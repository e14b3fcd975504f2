/*
 * Turns one source's send to one bus into engine writes: a mode word holding tap and mute, and a
 * gain, for pairs of source channel and bus leg. The setters store a value and resend only the
 * half it affects. Source and bus are read afresh on each send, so a change in their layout or
 * insert takes effect here only once something triggers a resend. Mode and gain must agree on
 * which channel carries a mono signal, so sendNodeMode and monoSourceChannel have to change
 * together.
 */
#include "engine/mirror/BusSend.h"

#include "engine/mirror/EmsModule.h"
#include "engine/mirror/IBusMaster.h"
#include "engine/mirror/IChannelEngineMessageSender.h"

namespace Kestrune {
namespace Engine {

using EMS::EmsModule;
using EMS::EngineMessage;

// The pointers are used later without a check, so they must be non-null and outlive this object.
// Nothing is sent until initialize or a setter runs.
BusSend::BusSend(IChannelEngineMessageSender* sourceSender, IConsoleChannel* source, IBusMaster* bus)
    : m_sourceSender(sourceSender)
    , m_source(source)
    , m_bus(bus)
{
}

void BusSend::initialize()
{
    sendNodeMode();
    sendNodeGain();
}

// The bus's mode, type and leg numbers shape both halves, so both are resent although no stored
// value changed; the setters would return early here.
void BusSend::onBusMasterChanged()
{
    initialize();
}

void BusSend::setMute(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    sendNodeMode();
}

void BusSend::setPrePostMode(EngineMessage::PrePostMode mode)
{
    if (mode == m_tap)
        return;
    m_tap = mode;
    sendNodeMode();
}

void BusSend::setGain(float db)
{
    if (db == m_gain)
        return;
    m_gain = db;
    sendNodeGain();
}

void BusSend::setPan(float pan)
{
    if (pan == m_pan)
        return;
    m_pan = pan;
    sendNodeGain();
}

// Only input sources keep this level. It is stored whatever the bus mode, but sent only when the
// bus has a mono leg; otherwise the next full resend in that mode picks it up.
void BusSend::setLrmGain(float db)
{
    if (db == m_lrmGain || m_source->type() != ChannelType::Input)
        return;
    m_lrmGain = db;
    if (m_bus->mode() == AudioMode::LeftRightPlusMono)
        sendNodeGain();
}

quint16 BusSend::consoleBusIndex() const
{
    return m_bus->consoleBusIndex();
}

bool BusSend::isAuxSend() const
{
    return m_bus->type() == ChannelType::AuxBus;
}

bool BusSend::isMonoSource() const
{
    return m_source->mode() != AudioMode::Stereo;
}

// Group and master sends stay post-fade; a tap set on them is stored but has no effect on the
// word.
EngineMessage::PrePostMode BusSend::prePostMode() const
{
    return isAuxSend() ? m_tap : EngineMessage::PostFade;
}

EngineChannelType BusSend::monoSourceChannel() const
{
    if (!m_source->postFadeInsertEnabled())
        return EngineChannelType::LeftChannel;
    // After the post-fade insert the signal runs on the right channel; a pre-fade aux
    // send still takes it before the insert.
    return isAuxSend() && m_tap != EngineMessage::PostFade ? EngineChannelType::LeftChannel
                                                           : EngineChannelType::RightChannel;
}

// Channel 0 is the left source channel and 1 the right. The refusals come first, so mute and tap
// matter only for a pair that may feed the centre.
int BusSend::getCenterNodeModeValue(int sourceChannel) const
{
    const AudioMode busMode = m_bus->mode();
    if (busMode != AudioMode::LeftCentreRight && busMode != AudioMode::LeftRightPlusMono)
        return NodeOff;
    const bool mono = m_source->mode() == AudioMode::Mono;
    if (sourceChannel == 1 && mono)
        return NodeOff;
    const ChannelType type = m_source->type();
    if ((type == ChannelType::AuxBus || type == ChannelType::GroupBus) && mono)
        return NodeOff;
    if (sourceChannel == 0 && m_source->postFadeInsertEnabled())
        return NodeOff;
    return (prePostMode() + int(m_muted)) * 256;
}

void BusSend::sendNodeMode()
{
    const bool aux = isAuxSend();
    const int t = prePostMode();
    const bool m = m_muted;
    const bool pfi = m_source->postFadeInsertEnabled();
    const bool tappedAux = aux && m_tap != EngineMessage::PostFade;

    int leftOff = m ? 1 : 0;
    // With the insert on, an unmuted send opens exactly one side: left for an aux tapped before
    // the fader, right otherwise. Muted, both sides are shut.
    if (pfi)
        leftOff = (!m && tappedAux) ? 0 : 1;
    // Shut is one step above the tap value: a tap value of 2 would give 512 open and 768 shut.
    const int left = (t + leftOff) * 256;

    int right;
    if (pfi) {
        const int rightOff = m ? 1 : (tappedAux ? 1 : 0);
        right = (t + rightOff) * 256;
    } else if (m_source->mode() == AudioMode::Mono && m_bus->mode() == AudioMode::Mono) {
        // A mono source feeds a mono bus from its left channel only.
        right = NodeOff;
    } else {
        right = (t + int(m)) * 256;
    }

    sendWord(EngineChannelType::LeftChannel, BusLeg::LeftLeg, left);
    sendWord(EngineChannelType::LeftChannel, BusLeg::RightLeg, left);
    sendWord(EngineChannelType::RightChannel, BusLeg::LeftLeg, right);
    sendWord(EngineChannelType::RightChannel, BusLeg::RightLeg, right);
    if (m_bus->busNumber(BusLeg::CentreLeg) != IBusMaster::NoBus) {
        sendWord(EngineChannelType::LeftChannel, BusLeg::CentreLeg, getCenterNodeModeValue(0));
        sendWord(EngineChannelType::RightChannel, BusLeg::CentreLeg, getCenterNodeModeValue(1));
    }
}

// Mute plays no part here, as it travels in the mode word. A mono bus ignores pan, and the mono
// leg of a left-right-plus-mono bus follows its own level, not the send's gain or pan.
void BusSend::sendNodeGain()
{
    const float g = EmsModule::dbToGain(m_gain);
    switch (m_bus->mode()) {
    case AudioMode::Mono:
        sendGain(EngineChannelType::LeftAndRightChannels, BusLeg::LeftLeg, g);
        break;
    case AudioMode::Stereo:
        sendStereoRule(g);
        break;
    case AudioMode::LeftCentreRight:
        sendLcrRule(g);
        break;
    case AudioMode::LeftRightPlusMono:
        sendStereoRule(g);
        sendGain(EngineChannelType::LeftAndRightChannels, BusLeg::CentreLeg, EmsModule::dbToGain(m_lrmGain));
        break;
    default:
        break;
    }
}

void BusSend::sendStereoRule(float g)
{
    float gl = g * EmsModule::leftPanGain(m_pan);
    float gr = g * EmsModule::rightPanGain(m_pan);
    // Group buses get unity on both sides; for input sources the pan position goes into the mode
    // word instead, in sendWord.
    if (m_bus->type() == ChannelType::GroupBus) {
        gl = 1.0f;
        gr = 1.0f;
    }
    if (isMonoSource()) {
        const EngineChannelType x = monoSourceChannel();
        sendGain(x, BusLeg::LeftLeg, gl);
        sendGain(x, BusLeg::RightLeg, gr);
        return;
    }
    sendGain(EngineChannelType::LeftChannel, BusLeg::LeftLeg, gl);
    // The crossed pairs are written as zero so that a stereo source keeps its sides apart.
    sendGain(EngineChannelType::RightChannel, BusLeg::LeftLeg, 0.0f);
    sendGain(EngineChannelType::RightChannel, BusLeg::RightLeg, gr);
    sendGain(EngineChannelType::LeftChannel, BusLeg::RightLeg, 0.0f);
}

void BusSend::sendLcrRule(float)
{
    const bool group = m_source->type() == ChannelType::GroupBus;
    if (!isMonoSource()) {
        const float side = group ? StereoGroupSideGain : 1.0f;
        const float centre = group ? StereoGroupCentreGain : 1.0f;
        sendGain(EngineChannelType::LeftChannel, BusLeg::LeftLeg, side);
        sendGain(EngineChannelType::LeftAndRightChannels, BusLeg::CentreLeg, centre);
        sendGain(EngineChannelType::RightChannel, BusLeg::RightLeg, side);
        if (group) {
            sendGain(EngineChannelType::LeftChannel, BusLeg::RightLeg, 0.0f);
            sendGain(EngineChannelType::RightChannel, BusLeg::LeftLeg, 0.0f);
        }
        return;
    }
    const EngineChannelType x = monoSourceChannel();
    const float side = group ? MonoGroupSideGain : 1.0f;
    // A mono group stays out of the centre, matching the NodeOff that getCenterNodeModeValue
    // returns for it.
    const float centre = group ? 0.0f : 1.0f;
    sendGain(x, BusLeg::LeftLeg, side);
    sendGain(x, BusLeg::CentreLeg, centre);
    sendGain(x, BusLeg::RightLeg, side);
}

void BusSend::sendWord(EngineChannelType type, BusLeg leg, int word)
{
    // Legs the bus lacks are dropped here, so callers can send for left and right without checking
    // the layout.
    const quint16 bus = m_bus->busNumber(leg);
    if (bus == IBusMaster::NoBus)
        return;
    // Added on top of the multiple of 256, so tap and pan index share one word.
    if (m_source->type() == ChannelType::Input && m_bus->type() == ChannelType::GroupBus)
        word += EmsModule::panIndex(m_bus->mode(), leg);
    EngineMessage message(0, bus, EngineMessage::Bussing, EngineMessage::NodeMode, true);
    message.setValue(word);
    m_sourceSender->sendToEngineChannel(type, message);
}

void BusSend::sendGain(EngineChannelType type, BusLeg leg, float gain)
{
    const quint16 bus = m_bus->busNumber(leg);
    if (bus == IBusMaster::NoBus)
        return;
    EngineMessage message(0, bus, EngineMessage::Bussing, EngineMessage::NodeGain, true);
    message.setValue(gain);
    m_sourceSender->sendToEngineChannel(type, message);
}

} // namespace Engine
} // namespace Kestrune
