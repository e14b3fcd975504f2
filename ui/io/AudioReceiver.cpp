/*
 * Mirrors the routing and preamp state of a core receiver and sends gain steps back to the
 * preamps. Reads go to the core receiver each time and nothing is cached, so the signals relayed
 * by the constructor are what makes bound views read again. Gain changes take another path: they
 * go through the sender sockets behind the two legs, not through the core receiver.
 */
#include "ui/io/AudioReceiver.h"

#include "core/io/IAudioReceiver.h"

namespace UserInterface {

AudioReceiver::AudioReceiver(KestruneCore::IAudioReceiver* coreReceiver, ReceiverSocket* left,
                             ReceiverSocket* right, QObject* parent)
    : QObject(parent)
    , m_coreReceiver(coreReceiver)
    , m_left(left)
    , m_right(right)
{
    // Without a core receiver there is nothing to relay; the getters then answer false, a gain of
    // 0 and DefaultFrequency.
    if (!m_coreReceiver)
        return;
    using Core = KestruneCore::IAudioReceiver;
    connect(m_coreReceiver, &Core::isRoutedChanged, this, &AudioReceiver::isRoutedChanged);
    // One signal stands for all four has...Property getters, so a view reads them again together.
    connect(m_coreReceiver, &Core::hasPropertyChanged, this, &AudioReceiver::hasPropertyChanged);
    connect(m_coreReceiver, &Core::phantomEnabledChanged, this, &AudioReceiver::phantomEnabledChanged);
    connect(m_coreReceiver, &Core::padEnabledChanged, this, &AudioReceiver::padEnabledChanged);
    connect(m_coreReceiver, &Core::gainChanged, this, &AudioReceiver::gainChanged);
    connect(m_coreReceiver, &Core::frequencyChanged, this, &AudioReceiver::frequencyChanged);
}

QList<AbstractSocket*> AudioReceiver::sockets() const
{
    return {m_left, m_right};
}

ReceiverSocket* AudioReceiver::leftSocket() const
{
    return m_left;
}

ReceiverSocket* AudioReceiver::rightSocket() const
{
    return m_right;
}

bool AudioReceiver::isRouted() const
{
    return m_coreReceiver && m_coreReceiver->isRouted();
}

bool AudioReceiver::hasPhantomProperty() const
{
    return m_coreReceiver && m_coreReceiver->hasPhantomProperty();
}

bool AudioReceiver::hasPadProperty() const
{
    return m_coreReceiver && m_coreReceiver->hasPadProperty();
}

bool AudioReceiver::hasGainProperty() const
{
    return m_coreReceiver && m_coreReceiver->hasGainProperty();
}

bool AudioReceiver::hasFrequencyProperty() const
{
    return m_coreReceiver && m_coreReceiver->hasFrequencyProperty();
}

bool AudioReceiver::phantomEnabled() const
{
    return m_coreReceiver && m_coreReceiver->phantomPower();
}

bool AudioReceiver::padEnabled() const
{
    return m_coreReceiver && m_coreReceiver->padEnabled();
}

float AudioReceiver::gain() const
{
    return m_coreReceiver ? m_coreReceiver->gain() : 0.0f;
}

int AudioReceiver::frequency() const
{
    return m_coreReceiver ? m_coreReceiver->frequency() : DefaultFrequency;
}

bool AudioReceiver::updateInputGain(float delta)
{
    SenderSocketProxy* left = m_left->senderSocket();
    if (!left->hasGainProperty())
        return false;
    // With a GainStepFactor of 0.5, a delta of 2 takes a gain of 10 to 11.
    left->setGain(left->gain() + delta * GainStepFactor);
    SenderSocketProxy* right = m_right->senderSocket();
    // The right leg receives the left leg's gain, read back after the change, instead of a step of
    // its own, so an earlier difference between the two is not kept. A right sender without gain
    // is left alone and the call still succeeds.
    if (right->hasGainProperty())
        right->setGain(left->gain());
    return true;
}

} // namespace UserInterface

#include "moc_AudioReceiver.cpp"
