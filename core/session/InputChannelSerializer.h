#pragma once

#include "core/console/ICopyableInputChannel.h"
#include "core/session/GangableChannelSerializer.h"

#include <memory>

class QJsonDocument;

namespace Kestrune::Core {

class AudioReceiverSerializer;
class InsertSerializer;

// A stored input-channel preset, {"inputChannel": channel object}.
class InputChannelSerializer : public GangableChannelSerializer, public ICopyableInputChannel
{
public:
    InputChannelSerializer(QJsonObject object, std::shared_ptr<ISocketRegistry> socketRegistry);
    ~InputChannelSerializer() override;

    // Empty when the source is not a gangable channel.
    static QJsonObject serialize(const ICopyableInputChannel& channel);
    // Null unless the document is an object whose "inputChannel" holds an object.
    static std::unique_ptr<InputChannelSerializer> deserialize(const QJsonDocument& document,
                                                               const std::shared_ptr<ISocketRegistry>& socketRegistry);

    KestruneCore::ChannelType type() const override;
    ChannelCopyScope scope() const override;

    const ICopyableAudioReceiver* copyableInputSockets() const override;
    const ICopyableInsert* copyableRecordingInsert() const override;
    AutomixerMode automixMode() const override;
    float automixWeight() const override;

private:
    mutable std::unique_ptr<InsertSerializer> m_recordingInsert;
    mutable std::unique_ptr<AudioReceiverSerializer> m_inputSockets;
};

} // namespace Kestrune::Core
