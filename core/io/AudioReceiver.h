#pragma once

#include "core/io/IAudioReceiver.h"

#include <QVarLengthArray>

namespace KestruneCore {

class ISenderSocket;

// The input point of a channel, an insert return or an effect slot: a left and a right
// receiver socket. What it reports is read from the senders routed to its sockets at the
// moment of the call; it keeps no value of its own and emits only what its sockets emit.
class AudioReceiver : public IAudioReceiver
{
    Q_OBJECT

public:
    // With nothing routed, the frequency a receiver reports.
    static constexpr int UnroutedFrequency = 20;

    AudioReceiver(std::shared_ptr<IReceiverSocket> leftSocket,
                  std::shared_ptr<IReceiverSocket> rightSocket,
                  QObject* parent = nullptr);

    std::weak_ptr<IReceiverSocket> leftSocket() const override;
    std::weak_ptr<IReceiverSocket> rightSocket() const override;
    std::weak_ptr<IReceiverSocket> centerSocket() const override;
    // Both sockets, whatever the width: a mono receiver enables its right socket too.
    void setEnabled(bool enabled) override;
    // Mono unroutes the right socket from this end; the width itself is not kept.
    void setStereoMode(Kestrune::Core::ChannelMode mode) override;

    // Routed sockets are visited centre first, then left, then right; a socket whose
    // sender is gone counts as not routed. Getters answer from the first routed socket,
    // setters reach every routed socket's sender, which clamps the value.
    bool isRouted() const override;
    bool hasPhantomProperty() const override;
    bool hasPadProperty() const override;
    bool hasGainProperty() const override;
    bool hasFrequencyProperty() const override;
    bool phantomPower() const override;
    void setPhantomPower(bool enabled) override;
    float gain() const override;
    void setGain(float gain) override;
    bool padEnabled() const override;
    void setPadEnabled(bool enabled) override;
    int frequency() const override;
    void setFreguency(int frequency) override;

    // A leg missing on either side is skipped; the width is not copied.
    void copy(const Kestrune::Core::ICopyableAudioReceiver& source,
              const Kestrune::Core::SocketCopyScope& scope) override;

    const Kestrune::Core::ICopyableReceiverSocket* leftCopyableSocket() const override;
    const Kestrune::Core::ICopyableReceiverSocket* rightCopyableSocket() const override;
    const Kestrune::Core::ICopyableReceiverSocket* centerCopyableSocket() const override;

protected:
    // The third socket of a three-socket receiver; null here.
    virtual IReceiverSocket* centerReceiverSocket() const;
    void relaySignalsOf(IReceiverSocket* socket);

    const std::shared_ptr<IReceiverSocket> m_leftSocket;
    const std::shared_ptr<IReceiverSocket> m_rightSocket;

private:
    using RoutedSenders = QVarLengthArray<std::shared_ptr<ISenderSocket>, 3>;

    // The live senders of the routed sockets, in visiting order.
    RoutedSenders routedSenders() const;
};

} // namespace KestruneCore
