/*
 * Feeds the sockets of one alternate source into the no-solo receiver of each registered solo
 * channel. Setting a source subscribes to its right and centre sockets; their changes are relayed
 * as altSourceSocketModeChanged, which the constructor ties to a full reload. The reload asks the
 * three socket getters which legs are usable and hands the answers to every receiver. Channels and
 * source are held as plain pointers and are not deleted here.
 */
#include "core/console/SoloController.h"

#include "core/console/ISoloChannel.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/ILcrAudioSource.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"

#include <algorithm>

namespace KestruneCore {

using Kestrune::Core::ChannelMode;
using Kestrune::Core::SocketMode;

SoloController::SoloController(QObject* parent)
    : ISoloController(parent)
{
    // One signal gathers all socket changes, so outside listeners and the reload hear the same
    // event. The slot is virtual, so the override below runs.
    connect(this, &ISoloController::altSourceSocketModeChanged, this, &ISoloController::loadAlternateSourceForSnapshot);
}

void SoloController::registerSoloChannel(ISoloChannel* soloChannel)
{
    // Null is ignored, and so is a channel already listed, which would otherwise be routed twice
    // on every reload.
    if (!soloChannel || std::find(m_soloChannels.begin(), m_soloChannels.end(), soloChannel) != m_soloChannels.end())
        return;
    m_soloChannels.push_back(soloChannel);
}

void SoloController::setDefaultAlternateSource(Kestrune::Core::IAudioSource* source)
{
    if (source == m_alternateSource)
        return;

    // The old source is still used here, so it must be alive when it is replaced. Without the
    // disconnects its sockets would go on triggering reloads for a source no longer in use.
    if (m_alternateSource) {
        if (const auto right = m_alternateSource->rightSocket().lock())
            disconnect(right.get(), &ISenderSocket::modeChanged, this, &ISoloController::altSourceSocketModeChanged);
        if (const auto* lcr = dynamic_cast<Kestrune::Core::ILcrAudioSource*>(m_alternateSource)) {
            if (const auto center = lcr->centerSocket().lock()) {
                disconnect(center.get(), &ISenderSocket::modeChanged, this,
                           &ISoloController::altSourceSocketModeChanged);
                disconnect(center.get(), &ISenderSocket::enabledChanged, this,
                           &ISoloController::altSourceSocketModeChanged);
            }
        }
    }

    m_alternateSource = source;
    // With null, receivers are not touched yet; the next reload passes them empty senders.
    if (!source)
        return;

    // The left socket needs no subscription, because its routing depends on neither mode nor
    // enabled state.
    if (const auto right = source->rightSocket().lock())
        connect(right.get(), &ISenderSocket::modeChanged, this, &ISoloController::altSourceSocketModeChanged);
    // The cast gives null for a source without a centre leg, which then simply has no centre
    // subscriptions.
    if (const auto* lcr = dynamic_cast<Kestrune::Core::ILcrAudioSource*>(source)) {
        if (const auto center = lcr->centerSocket().lock()) {
            connect(center.get(), &ISenderSocket::enabledChanged, this, &ISoloController::altSourceSocketModeChanged);
            connect(center.get(), &ISenderSocket::modeChanged, this, &ISoloController::altSourceSocketModeChanged);
        }
    }
}

void SoloController::loadAlternateSourceForSnapshot()
{
    for (ISoloChannel* soloChannel : m_soloChannels)
        assignAlternateSourceTo(soloChannel->noSoloSource());
}

ChannelMode SoloController::altSourceStereoMode() const
{
    // A right socket that exists but is not in Right mode counts as absent, so the answer is Mono.
    return rightAlternateSocket().expired() ? ChannelMode::Mono : ChannelMode::Stereo;
}

void SoloController::assignAlternateSourceTo(IAudioReceiver* receiver)
{
    if (!receiver)
        return;
    // The sender may be empty. It is passed on all the same, so that a leg that dropped out does
    // not silently keep its former sender.
    if (const auto left = receiver->leftSocket().lock())
        left->setAudioSource(leftAlternateSocket());
    if (const auto right = receiver->rightSocket().lock())
        right->setAudioSource(rightAlternateSocket());
    if (const auto center = receiver->centerSocket().lock()) {
        const std::weak_ptr<ISenderSocket> centerSender = centerAlternateSocket();
        center->setAudioSource(centerSender);
        // The receiver's centre follows the sender's mode, but only when there is a sender to read
        // it from.
        if (const auto sender = centerSender.lock())
            center->setSocketMode(sender->mode());
    }
}

std::weak_ptr<ISenderSocket> SoloController::leftAlternateSocket() const
{
    if (!m_alternateSource)
        return {};
    return m_alternateSource->leftSocket();
}

std::weak_ptr<ISenderSocket> SoloController::rightAlternateSocket() const
{
    if (!m_alternateSource)
        return {};
    const auto right = m_alternateSource->rightSocket().lock();
    if (!right || right->mode() != SocketMode::Right)
        return {};
    return right;
}

std::weak_ptr<ISenderSocket> SoloController::centerAlternateSocket() const
{
    // A dynamic_cast of a null pointer gives null, so a missing source and one without a centre
    // leg take the same exit.
    const auto* lcr = dynamic_cast<Kestrune::Core::ILcrAudioSource*>(m_alternateSource);
    if (!lcr)
        return {};
    const auto center = lcr->centerSocket().lock();
    if (!center || !center->enabled())
        return {};
    return center;
}

} // namespace KestruneCore
