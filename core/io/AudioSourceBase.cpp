/*
 * Drives two sender sockets as one output point, either stereo or mono. setStereoMode writes the
 * mode into the sockets, and setEnabled later reads it back from the right socket, so no copy of
 * the mode is kept here. Both sockets are used unchecked and must not be null.
 */
#include "core/io/AudioSourceBase.h"

#include "core/io/ISenderSocket.h"

#include <utility>

namespace Kestrune::Core {

template <typename Interface>
AudioSourceBase<Interface>::AudioSourceBase(std::shared_ptr<KestruneCore::ISenderSocket> leftSocket,
                                            std::shared_ptr<KestruneCore::ISenderSocket> rightSocket)
    : m_leftSocket(std::move(leftSocket))
    , m_rightSocket(std::move(rightSocket))
{
}

template <typename Interface>
std::weak_ptr<KestruneCore::ISenderSocket> AudioSourceBase<Interface>::leftSocket() const
{
    return m_leftSocket;
}

template <typename Interface>
std::weak_ptr<KestruneCore::ISenderSocket> AudioSourceBase<Interface>::rightSocket() const
{
    return m_rightSocket;
}

template <typename Interface>
void AudioSourceBase<Interface>::setEnabled(bool enabled)
{
    m_leftSocket->setEnabled(enabled);
    if (m_rightSocket->mode() != SocketMode::Mono)
        m_rightSocket->setEnabled(enabled);
}

template <typename Interface>
void AudioSourceBase<Interface>::setStereoMode(ChannelMode mode)
{
    if (mode != ChannelMode::Mono) {
        m_leftSocket->setSocketMode(SocketMode::Left);
        m_rightSocket->setSocketMode(SocketMode::Right);
        // Takes back the disabling done by the mono branch, as setting the socket mode is a
        // separate call.
        m_rightSocket->setEnabled(true);
        return;
    }
    m_rightSocket->clearAllRoutings();
    m_leftSocket->setSocketMode(SocketMode::Mono);
    m_rightSocket->setSocketMode(SocketMode::Mono);
    m_rightSocket->setEnabled(false);
}

// The member bodies are visible only in this file, so each interface used with the template needs
// its instantiation here.
template class AudioSourceBase<IAudioSource>;
template class AudioSourceBase<ILcrAudioSource>;

} // namespace Kestrune::Core
