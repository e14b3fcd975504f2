/*
 * Stands in for an input point in tests. The side socket getters hand out weak views of whatever
 * shared sockets were put into the public fields, while setEnabled, setStereoMode and copy append
 * to one list, so their relative order can be checked. Enabling the point or changing its mode
 * leaves nothing behind but the log line.
 */
#pragma once

#include "core/io/IAudioReceiver.h"

#include <QStringList>

#include <memory>

// An input point that keeps the calls its owner makes ("setStereoMode(1)",
// "setEnabled(true)", "copy") and hands out the receiver sockets it was given. Its
// preamp operations are inert: owners of inserts and effects never call them.
class RecordingAudioReceiver : public KestruneCore::IAudioReceiver
{
    Q_OBJECT

public:
    using IAudioReceiver::IAudioReceiver;

    QStringList calls;
    // Owning pointers, because the getters return weak ones: the receiver keeps its sockets alive,
    // and a field left empty gives a weak pointer that locks to null.
    std::shared_ptr<KestruneCore::IReceiverSocket> left;
    std::shared_ptr<KestruneCore::IReceiverSocket> right;
    std::shared_ptr<KestruneCore::IReceiverSocket> center;

    std::weak_ptr<KestruneCore::IReceiverSocket> leftSocket() const override { return left; }
    std::weak_ptr<KestruneCore::IReceiverSocket> rightSocket() const override { return right; }
    std::weak_ptr<KestruneCore::IReceiverSocket> centerSocket() const override { return center; }
    void setEnabled(bool enabled) override;
    void setStereoMode(Kestrune::Core::ChannelMode mode) override;
    // A fixed answer: filling the socket fields does not make the point report a route.
    bool isRouted() const override { return false; }
    bool hasPhantomProperty() const override { return false; }
    bool hasPadProperty() const override { return false; }
    bool hasGainProperty() const override { return false; }
    bool hasFrequencyProperty() const override { return false; }
    bool phantomPower() const override { return false; }
    void setPhantomPower(bool) override {}
    float gain() const override { return 0.0f; }
    void setGain(float) override {}
    bool padEnabled() const override { return false; }
    void setPadEnabled(bool) override {}
    int frequency() const override { return 20; }
    void setFreguency(int) override {}
    void copy(const Kestrune::Core::ICopyableAudioReceiver&, const Kestrune::Core::SocketCopyScope&) override;
    const Kestrune::Core::ICopyableReceiverSocket* leftCopyableSocket() const override { return nullptr; }
    const Kestrune::Core::ICopyableReceiverSocket* rightCopyableSocket() const override { return nullptr; }
    const Kestrune::Core::ICopyableReceiverSocket* centerCopyableSocket() const override { return nullptr; }
};
