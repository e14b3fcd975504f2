/*
 * Treats a left and a right receiver socket, plus a centre that a subclass may supply, as one
 * input that is read and set as a unit. The constructor ties the sockets' signals to the
 * receiver's own. Preamp calls then go through routedSenders(), which looks up the current senders
 * afresh on each call, while width, enabling and copying act on the receiver sockets themselves.
 * Left and right are dereferenced without a check, so both must be non-null from construction on.
 */
#include "core/io/AudioReceiver.h"

#include "core/console/SocketCopyScope.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"

#include <algorithm>
#include <utility>

namespace KestruneCore {

AudioReceiver::AudioReceiver(std::shared_ptr<IReceiverSocket> leftSocket,
                             std::shared_ptr<IReceiverSocket> rightSocket,
                             QObject* parent)
    : IAudioReceiver(parent)
    , m_leftSocket(std::move(leftSocket))
    , m_rightSocket(std::move(rightSocket))
{
    // A centre socket is not wired here: during this constructor the virtual
    // centerReceiverSocket() would still resolve to this class and return null. A subclass that
    // has one must call relaySignalsOf() for it itself.
    relaySignalsOf(m_leftSocket.get());
    relaySignalsOf(m_rightSocket.get());
}

std::weak_ptr<IReceiverSocket> AudioReceiver::leftSocket() const
{
    return m_leftSocket;
}

std::weak_ptr<IReceiverSocket> AudioReceiver::rightSocket() const
{
    return m_rightSocket;
}

// Independent of centerReceiverSocket(), so a subclass with a centre has to override both.
std::weak_ptr<IReceiverSocket> AudioReceiver::centerSocket() const
{
    return {};
}

void AudioReceiver::setEnabled(bool enabled)
{
    m_leftSocket->setEnabled(enabled);
    m_rightSocket->setEnabled(enabled);
}

void AudioReceiver::setStereoMode(Kestrune::Core::ChannelMode mode)
{
    using Kestrune::Core::SocketMode;
    // Every mode other than Mono is handled as a left/right pair. Neither branch touches the left
    // socket's enabled state.
    if (mode != Kestrune::Core::ChannelMode::Mono) {
        m_leftSocket->setSocketMode(SocketMode::Left);
        m_rightSocket->setSocketMode(SocketMode::Right);
        m_rightSocket->setEnabled(true);
        return;
    }
    m_leftSocket->setSocketMode(SocketMode::Mono);
    // Once the source is empty, routedSenders() no longer yields a right sender, so later setters
    // pass it by. Going back to a pair enables the right socket again but does not bring its old
    // source back.
    m_rightSocket->setAudioSource(std::weak_ptr<ISenderSocket>());
    m_rightSocket->setSocketMode(SocketMode::Mono);
    m_rightSocket->setEnabled(false);
}

bool AudioReceiver::isRouted() const
{
    return !routedSenders().isEmpty();
}

bool AudioReceiver::hasPhantomProperty() const
{
    const auto senders = routedSenders();
    // One routed sender with the property is enough, while phantomPower() reads the first sender
    // only. With nothing routed, any_of runs over an empty range and gives false.
    return std::any_of(senders.begin(), senders.end(), [](const auto& sender) { return sender->hasPhantomPowerProperty(); });
}

bool AudioReceiver::hasPadProperty() const
{
    const auto senders = routedSenders();
    return std::any_of(senders.begin(), senders.end(), [](const auto& sender) { return sender->hasPadProperty(); });
}

bool AudioReceiver::hasGainProperty() const
{
    const auto senders = routedSenders();
    return std::any_of(senders.begin(), senders.end(), [](const auto& sender) { return sender->hasGainProperty(); });
}

bool AudioReceiver::hasFrequencyProperty() const
{
    const auto senders = routedSenders();
    return std::any_of(senders.begin(), senders.end(), [](const auto& sender) { return sender->hasFrequencyProperty(); });
}

bool AudioReceiver::phantomPower() const
{
    const auto senders = routedSenders();
    return senders.isEmpty() ? false : senders.first()->phantomPower();
}

void AudioReceiver::setPhantomPower(bool enabled)
{
    // The list is a snapshot that lives until the loop ends, so the senders stay alive and the
    // iteration stays valid even if a setter leads to a routing change. A sender routed to two
    // sockets is in the list twice and gets the value twice.
    for (const auto& sender : routedSenders())
        sender->setPhantomPower(enabled);
}

float AudioReceiver::gain() const
{
    const auto senders = routedSenders();
    return senders.isEmpty() ? 0.0f : senders.first()->gain();
}

void AudioReceiver::setGain(float gain)
{
    // Senders can have different lower limits, so one call may leave them at different gains;
    // gain() then reports the first one's.
    for (const auto& sender : routedSenders())
        sender->setGain(gain);
}

bool AudioReceiver::padEnabled() const
{
    const auto senders = routedSenders();
    return senders.isEmpty() ? false : senders.first()->padEnabled();
}

void AudioReceiver::setPadEnabled(bool enabled)
{
    for (const auto& sender : routedSenders())
        sender->setPadEnabled(enabled);
}

int AudioReceiver::frequency() const
{
    const auto senders = routedSenders();
    return senders.isEmpty() ? UnroutedFrequency : senders.first()->frequency();
}

void AudioReceiver::setFreguency(int frequency)
{
    for (const auto& sender : routedSenders())
        sender->setFrequency(frequency);
}

void AudioReceiver::copy(const Kestrune::Core::ICopyableAudioReceiver& source,
                         const Kestrune::Core::SocketCopyScope& scope)
{
    // Both sides are compared as the same base type, so a receiver copied onto itself is
    // recognised and left alone, as it is with an empty scope.
    if (&source == static_cast<const Kestrune::Core::ICopyableAudioReceiver*>(this) || !scope)
        return;
    if (IReceiverSocket* center = centerReceiverSocket()) {
        if (const auto* sourceCenter = source.centerCopyableSocket())
            center->copy(*sourceCenter, scope);
    }
    if (const auto* sourceLeft = source.leftCopyableSocket())
        m_leftSocket->copy(*sourceLeft, scope);
    if (const auto* sourceRight = source.rightCopyableSocket())
        m_rightSocket->copy(*sourceRight, scope);
}

const Kestrune::Core::ICopyableReceiverSocket* AudioReceiver::leftCopyableSocket() const
{
    return m_leftSocket.get();
}

const Kestrune::Core::ICopyableReceiverSocket* AudioReceiver::rightCopyableSocket() const
{
    return m_rightSocket.get();
}

const Kestrune::Core::ICopyableReceiverSocket* AudioReceiver::centerCopyableSocket() const
{
    return centerReceiverSocket();
}

IReceiverSocket* AudioReceiver::centerReceiverSocket() const
{
    return nullptr;
}

// Signals are connected straight to signals, so a change on both sockets is reported once per
// socket. Qt drops the connections when either end is destroyed.
void AudioReceiver::relaySignalsOf(IReceiverSocket* socket)
{
    connect(socket, &IReceiverSocket::routedSocketGainChanged, this, &IAudioReceiver::gainChanged);
    connect(socket, &IReceiverSocket::routedSocketPadEnabledChanged, this, &IAudioReceiver::padEnabledChanged);
    connect(socket, &IReceiverSocket::routedSocketPhantomPowerChanged, this, &IAudioReceiver::phantomEnabledChanged);
    connect(socket, &IReceiverSocket::routedSocketFrequencyChanged, this, &IAudioReceiver::frequencyChanged);
    connect(socket, &IReceiverSocket::routedSocketHasPropertyChanged, this, &IAudioReceiver::hasPropertyChanged);
    connect(socket, &IReceiverSocket::socketRoutingChanged, this, &IAudioReceiver::isRoutedChanged);
}

AudioReceiver::RoutedSenders AudioReceiver::routedSenders() const
{
    RoutedSenders senders;
    // This order decides which sender the getters answer from. With no centre, a left sender that
    // has expired and a live right one, the list holds just the right sender and gain() returns
    // its value.
    for (IReceiverSocket* socket : {centerReceiverSocket(), m_leftSocket.get(), m_rightSocket.get()}) {
        if (!socket)
            continue;
        if (auto sender = socket->routedSocket().lock())
            senders.append(std::move(sender));
    }
    return senders;
}

} // namespace KestruneCore
