#pragma once

#include "core/console/ChannelMode.h"
#include "core/io/ICopyableAudioReceiver.h"

#include <QJsonObject>

#include <memory>

namespace Kestrune::Core {

class ISocketRegistry;
class ReceiverSocketSerializer;

// The input sockets of a channel preset: the left, right and centre legs, each a receiver
// socket with its sender's preamp values.
class AudioReceiverSerializer : public ICopyableAudioReceiver
{
public:
    AudioReceiverSerializer(QJsonObject object, std::shared_ptr<ISocketRegistry> socketRegistry);
    ~AudioReceiverSerializer() override;

    // Writes only the legs the channel's width uses: left always, right unless mono, the
    // centre for LCR and LRM.
    static QJsonObject serialize(const ICopyableAudioReceiver& receiver, ChannelMode mode);

    const ICopyableReceiverSocket* leftCopyableSocket() const override;
    const ICopyableReceiverSocket* rightCopyableSocket() const override;
    const ICopyableReceiverSocket* centerCopyableSocket() const override;

private:
    const ICopyableReceiverSocket* leg(const QString& key, std::unique_ptr<ReceiverSocketSerializer>& kept) const;

    const QJsonObject m_object;
    const std::shared_ptr<ISocketRegistry> m_socketRegistry;
    mutable std::unique_ptr<ReceiverSocketSerializer> m_left;
    mutable std::unique_ptr<ReceiverSocketSerializer> m_right;
    mutable std::unique_ptr<ReceiverSocketSerializer> m_center;
};

} // namespace Kestrune::Core
