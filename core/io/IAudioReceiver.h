#pragma once

#include "core/console/ChannelMode.h"
#include "core/io/ICopyableAudioReceiver.h"

#include <QObject>

#include <memory>

namespace Kestrune::Core {
class SocketCopyScope;
}

namespace KestruneCore {

class IReceiverSocket;

// The receiver sockets of one routable input point (a channel input, an insert return,
// an effect input) seen as one object. The preamp values it reads and writes live on the
// senders routed to its sockets; its signals relay those of its sockets.
class IAudioReceiver : public QObject, public Kestrune::Core::ICopyableAudioReceiver
{
    Q_OBJECT
    Q_INTERFACES(Kestrune::Core::ICopyableAudioReceiver)

public:
    using QObject::QObject;

    virtual std::weak_ptr<IReceiverSocket> leftSocket() const = 0;
    virtual std::weak_ptr<IReceiverSocket> rightSocket() const = 0;
    // Empty on a two-socket receiver.
    virtual std::weak_ptr<IReceiverSocket> centerSocket() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setStereoMode(Kestrune::Core::ChannelMode mode) = 0;
    virtual bool isRouted() const = 0;
    virtual bool hasPhantomProperty() const = 0;
    virtual bool hasPadProperty() const = 0;
    virtual bool hasGainProperty() const = 0;
    virtual bool hasFrequencyProperty() const = 0;
    virtual bool phantomPower() const = 0;
    virtual void setPhantomPower(bool enabled) = 0;
    virtual float gain() const = 0;
    virtual void setGain(float gain) = 0;
    virtual bool padEnabled() const = 0;
    virtual void setPadEnabled(bool enabled) = 0;
    virtual int frequency() const = 0;
    virtual void setFreguency(int frequency) = 0;
    virtual void copy(const Kestrune::Core::ICopyableAudioReceiver& source,
                      const Kestrune::Core::SocketCopyScope& scope) = 0;

signals:
    void isRoutedChanged();
    void hasPropertyChanged();
    void gainChanged();
    void padEnabledChanged();
    void phantomEnabledChanged();
    void frequencyChanged();
};

} // namespace KestruneCore
