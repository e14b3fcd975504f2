/*
 * Adds a centre socket to the left/right output pair and keeps its mode and enabled state in step
 * with the width. Until setStereoMode selects LCR or LRM, setEnabled leaves the centre untouched.
 */
#include "core/io/LcrSource.h"

#include "core/io/ISenderSocket.h"

#include <utility>

namespace Kestrune::Core {

// All three parameters have the same type, so the compiler cannot catch a swapped order;
// LCRReceiver takes the centre last.
LcrSource::LcrSource(std::shared_ptr<KestruneCore::ISenderSocket> leftSocket,
                     std::shared_ptr<KestruneCore::ISenderSocket> centerSocket,
                     std::shared_ptr<KestruneCore::ISenderSocket> rightSocket)
    : AudioSourceBase<ILcrAudioSource>(std::move(leftSocket), std::move(rightSocket))
    , m_centerSocket(std::move(centerSocket))
{
}

std::weak_ptr<KestruneCore::ISenderSocket> LcrSource::centerSocket() const
{
    return m_centerSocket;
}

void LcrSource::setEnabled(bool enabled)
{
    AudioSourceBase<ILcrAudioSource>::setEnabled(enabled);
    if (usesCenterSocket())
        m_centerSocket->setEnabled(enabled);
}

void LcrSource::setStereoMode(ChannelMode mode)
{
    // Must precede the usesCenterSocket() test, which reads this field.
    m_mode = mode;
    AudioSourceBase<ILcrAudioSource>::setStereoMode(mode);
    if (usesCenterSocket()) {
        m_centerSocket->setSocketMode(mode == ChannelMode::LCR ? SocketMode::Center : SocketMode::Mono);
        m_centerSocket->setEnabled(true);
        return;
    }
    // A sender can feed several receivers, so all routings are cleared here, where LCRReceiver
    // resets a single source.
    m_centerSocket->clearAllRoutings();
    m_centerSocket->setSocketMode(SocketMode::Mono);
    m_centerSocket->setEnabled(false);
}

bool LcrSource::usesCenterSocket() const
{
    return m_mode == ChannelMode::LCR || m_mode == ChannelMode::LRM;
}

} // namespace Kestrune::Core
