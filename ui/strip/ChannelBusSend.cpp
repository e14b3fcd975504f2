/*
 * Forwards a channel's bus send controls to the core send and keeps one value of its own, the
 * stereo flag, so that a mode notice can be compared with the last known state. Raising the level
 * from closed also switches the send on.
 */
#include "ui/strip/ChannelBusSend.h"

#include "core/console/IChannelBusSend.h"
#include "ui/strip/Pan.h"

namespace UserInterface {

ChannelBusSend::ChannelBusSend(KestruneCore::IChannelBusSend* send, Pan* pan, QObject* parent)
    : QObject(parent)
    , m_send(send)
    , m_pan(pan)
    , m_stereo(readStereo())
{
}

QString ChannelBusSend::name() const
{
    return m_send->name();
}

float ChannelBusSend::level() const
{
    return m_send->gain();
}

void ChannelBusSend::setGain(float gain)
{
    // The level is read before the write, because afterwards the closed state could no longer be
    // seen. Lowering the gain never switches the send off.
    const float current = m_send->gain();
    if (gain > current && current <= ClosedLevel)
        m_send->setEnabled(true);
    m_send->setGain(gain);
}

KestruneTypes::SendPosition ChannelBusSend::type() const
{
    return static_cast<KestruneTypes::SendPosition>(m_send->busSendPosition());
}

void ChannelBusSend::setType(KestruneTypes::SendPosition position)
{
    m_send->setBusSendPosition(static_cast<KestruneCore::ChannelBusSendPosition>(position));
}

bool ChannelBusSend::enabled() const
{
    return m_send->enabled();
}

void ChannelBusSend::setEnabled(bool enabled)
{
    m_send->setEnabled(enabled);
}

bool ChannelBusSend::isSendingToGroupBus() const
{
    return m_send->isSendingToGroupBus();
}

bool ChannelBusSend::isStereo() const
{
    return m_stereo;
}

Pan* ChannelBusSend::pan() const
{
    return m_pan;
}

bool ChannelBusSend::safeEnabled() const
{
    return m_send->safeEnabled();
}

void ChannelBusSend::enableSafe(bool enabled)
{
    m_send->enableSafe(enabled);
    // The pan may be null; safeEnabled reports the send's state alone.
    if (m_pan)
        m_pan->enableSafe(enabled);
}

quint16 ChannelBusSend::busId() const
{
    return m_send->busId();
}

void ChannelBusSend::soloBusMaster(bool solo)
{
    m_send->soloBusMaster(solo);
}

void ChannelBusSend::checkGainLevelToEnableSend(float gainDelta, float minLimit)
{
    // Only enables the send; the gain itself is left unchanged.
    if (gainDelta > minLimit && m_send->gain() <= ClosedLevel)
        m_send->setEnabled(true);
}

void ChannelBusSend::onFaderTouched(bool touched)
{
    // Loading into the gain is blocked while the fader is held. Release allows it again but does
    // not set the cleared crossfade flag back.
    m_send->gainProperty.setLoadEnabled(!touched);
    if (touched)
        m_send->gainProperty.crossfadeRunning().store(false);
}

void ChannelBusSend::isStereoChanged()
{
    const bool stereo = readStereo();
    // Only crossing into or out of Stereo signals; a change between two other modes stays silent.
    if (stereo == m_stereo)
        return;
    m_stereo = stereo;
    emit stereoStateChanged();
}

bool ChannelBusSend::readStereo() const
{
    return m_send->stereoMode() == Kestrune::Core::ChannelMode::Stereo;
}

} // namespace UserInterface
