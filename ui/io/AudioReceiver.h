#pragma once

#include "ui/io/ReceiverSocket.h"

#include <QList>
#include <QObject>

namespace KestruneCore {
class IAudioReceiver;
}

namespace UserInterface {

class AbstractSocket;

// The receiver sockets of one block input (a channel input, an insert return, a side
// chain) with the preamp state of whatever feeds them.
class AudioReceiver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::ReceiverSocket* leftSocket READ leftSocket CONSTANT)
    Q_PROPERTY(UserInterface::ReceiverSocket* rightSocket READ rightSocket CONSTANT)
    Q_PROPERTY(bool isRouted READ isRouted NOTIFY isRoutedChanged)
    Q_PROPERTY(bool hasPhantomProperty READ hasPhantomProperty NOTIFY hasPropertyChanged)
    Q_PROPERTY(bool hasPadProperty READ hasPadProperty NOTIFY hasPropertyChanged)
    Q_PROPERTY(bool hasGainProperty READ hasGainProperty NOTIFY hasPropertyChanged)
    Q_PROPERTY(bool hasFrequencyProperty READ hasFrequencyProperty NOTIFY hasPropertyChanged)
    Q_PROPERTY(bool phantomEnabled READ phantomEnabled NOTIFY phantomEnabledChanged)
    Q_PROPERTY(bool padEnabled READ padEnabled NOTIFY padEnabledChanged)
    Q_PROPERTY(float gain READ gain NOTIFY gainChanged)
    Q_PROPERTY(int frequency READ frequency NOTIFY frequencyChanged)

public:
    // Frequency shown while no core group stands behind the facade.
    static constexpr int DefaultFrequency = 20;
    // One gain step of the scene moves the feeding preamps by half of it.
    static constexpr float GainStepFactor = 0.5f;

    AudioReceiver(KestruneCore::IAudioReceiver* coreReceiver, ReceiverSocket* left, ReceiverSocket* right,
                  QObject* parent = nullptr);

    virtual QList<UserInterface::AbstractSocket*> sockets() const;

    ReceiverSocket* leftSocket() const;
    ReceiverSocket* rightSocket() const;
    bool isRouted() const;
    bool hasPhantomProperty() const;
    bool hasPadProperty() const;
    bool hasGainProperty() const;
    bool hasFrequencyProperty() const;
    bool phantomEnabled() const;
    bool padEnabled() const;
    float gain() const;
    int frequency() const;

    // Moves the gain of the preamps feeding the input; false when the left leg's sender
    // has no gain, and the scene then turns the channel's input trim instead.
    Q_INVOKABLE bool updateInputGain(float delta);

signals:
    void isRoutedChanged();
    void hasPropertyChanged();
    void phantomEnabledChanged();
    void padEnabledChanged();
    void gainChanged();
    void frequencyChanged();

private:
    KestruneCore::IAudioReceiver* m_coreReceiver;
    ReceiverSocket* m_left;
    ReceiverSocket* m_right;
};

} // namespace UserInterface
