/*
 * Switches a source's engine channels into the two legs of a solo bus and sets the gain of each
 * crossing. The mode word carries on/off, tap and, for some inputs, pan; the gain is sent
 * separately, so switching the send leaves it alone. Source mode, post-fade insert and listening
 * position are read afresh on each send, so a change in them reaches the engine only with the next
 * one. The three pointers are not owned and must outlive this object.
 */
#include "engine/mirror/SoloBusSend.h"

#include "engine/mirror/EmsModule.h"
#include "engine/mirror/IBusMaster.h"
#include "engine/mirror/IChannelEngineMessageSender.h"
#include "engine/mirror/IConsoleChannel.h"
#include "engine/mirror/ISoloBusMaster.h"
#include "engine/mirror/MixMatrix.h"

namespace Kestrune {
namespace Engine {

using EMS::EmsModule;
using EMS::EngineMessage;

SoloBusSend::SoloBusSend(IChannelEngineMessageSender* sourceSender, IConsoleChannel* source, ISoloBusMaster* soloBus)
    : m_sourceSender(sourceSender)
    , m_source(source)
    , m_soloBus(soloBus)
{
}

void SoloBusSend::initialize()
{
    sendAllSoloNodeModes(m_enabled);
    sendSoloNodeGain(BusLeg::LeftLeg);
    sendSoloNodeGain(BusLeg::RightLeg);
}

void SoloBusSend::setEnabled(bool enabled)
{
    // A repeated state sends nothing, so after disable() it is enable(), not setEnabled(true),
    // that brings the nodes back.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    sendAllSoloNodeModes(enabled);
}

void SoloBusSend::disable()
{
    if (m_enabled)
        sendAllSoloNodeModes(false);
}

void SoloBusSend::enable()
{
    if (m_enabled)
        sendAllSoloNodeModes(true);
}

// Such a source uses its left engine channel alone. With the insert on, a mono source also
// occupies the right one.
bool SoloBusSend::isMonoWithoutPostFadeInsert() const
{
    return m_source->mode() == AudioMode::Mono && !m_source->postFadeInsertEnabled();
}

void SoloBusSend::sendAllSoloNodeModes(bool on)
{
    for (BusLeg leg : { BusLeg::LeftLeg, BusLeg::RightLeg })
        sendSoloNodeMode(EngineChannelType::LeftChannel, leg, on);
    if (!isMonoWithoutPostFadeInsert()) {
        for (BusLeg leg : { BusLeg::LeftLeg, BusLeg::RightLeg })
            sendSoloNodeMode(EngineChannelType::RightChannel, leg, on);
    }
    const AudioMode mode = m_source->mode();
    if (mode == AudioMode::LeftCentreRight || mode == AudioMode::LeftRightPlusMono) {
        for (BusLeg leg : { BusLeg::LeftLeg, BusLeg::RightLeg })
            sendSoloNodeMode(EngineChannelType::CentreChannel, leg, on);
    }
}

// Builds the mode word from the tap base plus 256 for off: on is 0 or 1536, off is 256 or 1792. A
// leg without a bus is skipped.
void SoloBusSend::sendSoloNodeMode(EngineChannelType sourceChannel, BusLeg leg, bool on)
{
    const quint16 bus = m_soloBus->busNumber(leg);
    if (bus == IBusMaster::NoBus)
        return;
    const bool preFader = m_soloBus->position() == ISoloBusMaster::PreFaderListen;
    const int base = preFader ? PreMuteBase : 0;
    int word = on ? base : base + NodeOff;
    if (on && m_source->postFadeInsertEnabled()) {
        // Pre-fader listening hears the channel before the insert, after-fader after it.
        if ((sourceChannel == EngineChannelType::RightChannel && preFader)
            || (sourceChannel == EngineChannelType::LeftChannel && !preFader))
            word = base + NodeOff;
    }
    // After-fader listening to an input follows its pan, so the pan index of the leg is added, to
    // the off word as well.
    if (m_source->type() == ChannelType::Input && !preFader)
        word += EmsModule::panIndex(AudioMode::Stereo, leg);

    EngineMessage message(0, bus, EngineMessage::Bussing, EngineMessage::NodeMode, true);
    message.setValue(word);
    m_sourceSender->sendToEngineChannel(sourceChannel, message);
}

// An input heard after the fader is panned through its mode word, so its gain stays at 1. Other
// cases use the matrix default for folding the source mode into stereo.
float SoloBusSend::soloNodeGain(int sourceIndex, int destinationLeg) const
{
    if (m_source->type() == ChannelType::Input && m_soloBus->position() == ISoloBusMaster::AfterFaderListen)
        return 1.0f;
    return EMS::MixMatrix::defaultNodeGain(m_source->mode(), quint8(sourceIndex), AudioMode::Stereo,
                                           quint8(destinationLeg));
}

void SoloBusSend::sendSoloNodeGain(BusLeg leg)
{
    const quint16 bus = m_soloBus->busNumber(leg);
    if (bus == IBusMaster::NoBus)
        return;
    const int r = leg == BusLeg::RightLeg ? 1 : 0;
    const AudioMode mode = m_source->mode();

    sendGain(EngineChannelType::LeftChannel, bus, soloNodeGain(0, r));
    if (!isMonoWithoutPostFadeInsert()) {
        // LCR sources are indexed left 0, centre 1, right 2. A mono source's right channel carries
        // the same signal after the insert, so it takes index 0 like the left.
        const int right = mode == AudioMode::LeftCentreRight ? 2 : (mode == AudioMode::Mono ? 0 : 1);
        sendGain(EngineChannelType::RightChannel, bus, soloNodeGain(right, r));
    }
    if (mode == AudioMode::LeftCentreRight)
        sendGain(EngineChannelType::CentreChannel, bus, soloNodeGain(1, r));
    else if (mode == AudioMode::LeftRightPlusMono)
        sendGain(EngineChannelType::CentreChannel, bus, 1.0f);
}

void SoloBusSend::sendGain(EngineChannelType type, quint16 bus, float gain)
{
    EngineMessage message(0, bus, EngineMessage::Bussing, EngineMessage::NodeGain, true);
    message.setValue(gain);
    m_sourceSender->sendToEngineChannel(type, message);
}

} // namespace Engine
} // namespace Kestrune
