/*
 * Writes an input channel as JSON and reads such JSON back as a channel that settings can be
 * copied from. The base class handles what gangable channels share; the code here adds the
 * recording insert, the input sockets and the automixer values. Reading is lazy: the getters look
 * into the kept object when asked, and the nested serializers are built on first use and then
 * kept.
 */
#include "core/session/InputChannelSerializer.h"

#include "core/io/ICopyableAudioReceiver.h"
#include "core/io/ISocketRegistry.h"
#include "core/processing/ICopyableInsert.h"
#include "core/session/AudioReceiverSerializer.h"
#include "core/session/InsertSerializer.h"
#include "core/session/PresetValueReader.h"

#include <QJsonDocument>

namespace Kestrune::Core {

namespace {
// Writing and reading share these keys, so changing a text makes documents already stored read as
// if the value were missing.
const QString InputChannelKey = QStringLiteral("inputChannel");
const QString RecordingInsertKey = QStringLiteral("recordingInsert");
const QString InputSocketsKey = QStringLiteral("inputSockets");
const QString AutomixerModeKey = QStringLiteral("automixerMode");
const QString AutomixerWeightKey = QStringLiteral("automixerWeight");
} // namespace

InputChannelSerializer::InputChannelSerializer(QJsonObject object, std::shared_ptr<ISocketRegistry> socketRegistry)
    : GangableChannelSerializer(std::move(object), std::move(socketRegistry))
{
}

InputChannelSerializer::~InputChannelSerializer() = default;

QJsonObject InputChannelSerializer::serialize(const ICopyableInputChannel& channel)
{
    QJsonObject object = serializeGangableFacetOf(channel);
    // An empty result is passed on without the outer key, so a caller can tell it with isEmpty().
    if (object.isEmpty())
        return {};
    if (const ICopyableInsert* recordingInsert = channel.copyableRecordingInsert())
        object.insert(RecordingInsertKey, InsertSerializer::serialize(*recordingInsert));
    if (const ICopyableAudioReceiver* sockets = channel.copyableInputSockets()) {
        // The cast cannot fail: the gangable serializer wrote the channel keys above.
        const auto* plainChannel = dynamic_cast<const ICopyableChannel*>(&channel);
        object.insert(InputSocketsKey, AudioReceiverSerializer::serialize(*sockets, plainChannel->stereoMode()));
    }
    // Stored as a plain number, so the values of the AutomixerMode enumerators are part of the
    // stored format.
    object.insert(AutomixerModeKey, int(channel.automixMode()));
    object.insert(AutomixerWeightKey, double(channel.automixWeight()));
    return {{InputChannelKey, object}};
}

std::unique_ptr<InputChannelSerializer> InputChannelSerializer::deserialize(
    const QJsonDocument& document, const std::shared_ptr<ISocketRegistry>& socketRegistry)
{
    return fromDocument<InputChannelSerializer>(document, InputChannelKey, socketRegistry);
}

KestruneCore::ChannelType InputChannelSerializer::type() const
{
    return KestruneCore::ChannelType::Input;
}

ChannelCopyScope InputChannelSerializer::scope() const
{
    return ChannelCopyScope::ForInputChannel();
}

// Null when the JSON has no sockets object; otherwise this serializer owns the result. The first
// call fills the cache despite being const, so concurrent callers need a lock.
const ICopyableAudioReceiver* InputChannelSerializer::copyableInputSockets() const
{
    if (!m_inputSockets && PresetValueReader::holdsObject(object(), InputSocketsKey))
        m_inputSockets =
            std::make_unique<AudioReceiverSerializer>(object().value(InputSocketsKey).toObject(), socketRegistry());
    return m_inputSockets.get();
}

const ICopyableInsert* InputChannelSerializer::copyableRecordingInsert() const
{
    if (!m_recordingInsert && PresetValueReader::holdsObject(object(), RecordingInsertKey))
        m_recordingInsert = std::make_unique<InsertSerializer>(object().value(RecordingInsertKey).toObject());
    return m_recordingInsert.get();
}

AutomixerMode InputChannelSerializer::automixMode() const
{
    return PresetValueReader::enumeration(object(), AutomixerModeKey, AutomixerMode::MixerB);
}

float InputChannelSerializer::automixWeight() const
{
    // The weight was widened from float to double for JSON, which is exact, so narrowing it again
    // gives the value first written.
    return PresetValueReader::real(object(), AutomixerWeightKey);
}

} // namespace Kestrune::Core
