/*
 * Writes a channel's input sockets to a preset's JSON object, and presents such an object through
 * the same interface a receiver offers, so code that copies from a receiver can copy from a
 * preset. Writing goes by the channel's mode, whereas reading goes only by which keys the object
 * holds.
 */
#include "core/session/AudioReceiverSerializer.h"

#include "core/io/ISocketRegistry.h"
#include "core/session/ReceiverSocketSerializer.h"

namespace Kestrune::Core {

namespace {
const QString LeftKey = QStringLiteral("left");
const QString RightKey = QStringLiteral("right");
const QString CenterKey = QStringLiteral("center");
} // namespace

AudioReceiverSerializer::AudioReceiverSerializer(QJsonObject object, std::shared_ptr<ISocketRegistry> socketRegistry)
    : m_object(std::move(object))
    , m_socketRegistry(std::move(socketRegistry))
{
}

// Defaulted here because the header only forward-declares ReceiverSocketSerializer, and the
// unique_ptr members need the complete type to delete it.
AudioReceiverSerializer::~AudioReceiverSerializer() = default;

QJsonObject AudioReceiverSerializer::serialize(const ICopyableAudioReceiver& receiver, ChannelMode mode)
{
    QJsonObject object;
    // A leg whose socket is null leaves its key out, which the reading side turns back into a null
    // socket.
    if (const ICopyableReceiverSocket* left = receiver.leftCopyableSocket())
        object.insert(LeftKey, ReceiverSocketSerializer::serialize(*left, true));
    if (mode != ChannelMode::Mono) {
        if (const ICopyableReceiverSocket* right = receiver.rightCopyableSocket())
            object.insert(RightKey, ReceiverSocketSerializer::serialize(*right, true));
    }
    if (mode == ChannelMode::LCR || mode == ChannelMode::LRM) {
        if (const ICopyableReceiverSocket* center = receiver.centerCopyableSocket())
            object.insert(CenterKey, ReceiverSocketSerializer::serialize(*center, true));
    }
    return object;
}

const ICopyableReceiverSocket* AudioReceiverSerializer::leftCopyableSocket() const
{
    return leg(LeftKey, m_left);
}

const ICopyableReceiverSocket* AudioReceiverSerializer::rightCopyableSocket() const
{
    return leg(RightKey, m_right);
}

const ICopyableReceiverSocket* AudioReceiverSerializer::centerCopyableSocket() const
{
    return leg(CenterKey, m_center);
}

// Builds a leg on first request and keeps it, so later calls return the same pointer. This object
// owns it, and it dies with it. A missing key or a value that is not an object gives null.
const ICopyableReceiverSocket* AudioReceiverSerializer::leg(const QString& key,
                                                            std::unique_ptr<ReceiverSocketSerializer>& kept) const
{
    if (!kept) {
        const QJsonValue value = m_object.value(key);
        if (value.isObject())
            kept = std::make_unique<ReceiverSocketSerializer>(value.toObject(), m_socketRegistry);
    }
    return kept.get();
}

} // namespace Kestrune::Core
