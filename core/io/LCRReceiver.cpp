/*
 * Extends the left/right receiver with a centre socket that is switched along with the pair while
 * the width uses it. setStereoMode decides whether the centre takes part, and setEnabled then
 * follows the width it stored. The centre socket must not be null, since setStereoMode uses it in
 * every mode.
 */
#include "core/io/LCRReceiver.h"

#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"

#include <utility>

namespace KestruneCore {

LCRReceiver::LCRReceiver(std::shared_ptr<IReceiverSocket> leftSocket,
                         std::shared_ptr<IReceiverSocket> rightSocket,
                         std::shared_ptr<IReceiverSocket> centerSocket,
                         QObject* parent)
    : AudioReceiver(std::move(leftSocket), std::move(rightSocket), parent)
    , m_centerSocket(std::move(centerSocket))
{
    // The base constructor was given left and right only, so the centre's signals have to be
    // relayed from here.
    relaySignalsOf(m_centerSocket.get());
}

std::weak_ptr<IReceiverSocket> LCRReceiver::centerSocket() const
{
    return m_centerSocket;
}

void LCRReceiver::setEnabled(bool enabled)
{
    AudioReceiver::setEnabled(enabled);
    if (usesCenterSocket())
        m_centerSocket->setEnabled(enabled);
}

void LCRReceiver::setStereoMode(Kestrune::Core::ChannelMode mode)
{
    using Kestrune::Core::SocketMode;
    // Stored first, because usesCenterSocket() below must judge the new width, not the previous
    // one.
    m_mode = mode;
    AudioReceiver::setStereoMode(mode);
    if (usesCenterSocket()) {
        m_centerSocket->setSocketMode(mode == Kestrune::Core::ChannelMode::LCR ? SocketMode::Center : SocketMode::Mono);
        m_centerSocket->setEnabled(true);
        return;
    }
    // Leaving LCR or LRM removes the centre's source; returning later enables the socket but does
    // not restore it.
    m_centerSocket->setAudioSource(std::weak_ptr<ISenderSocket>());
    m_centerSocket->setSocketMode(SocketMode::Mono);
    m_centerSocket->setEnabled(false);
}

IReceiverSocket* LCRReceiver::centerReceiverSocket() const
{
    return m_centerSocket.get();
}

bool LCRReceiver::usesCenterSocket() const
{
    return m_mode == Kestrune::Core::ChannelMode::LCR || m_mode == Kestrune::Core::ChannelMode::LRM;
}

} // namespace KestruneCore
