#pragma once

#include "core/console/ICopyableChannel.h"

#include <QJsonObject>
#include <QJsonValue>

#include <memory>
#include <optional>

class QJsonDocument;

namespace Kestrune::Core {

// The channel-level part of a channel preset: a stored channel object that answers as a copy
// source, so a preset is pasted by the target channel's own copy, as from another channel.
// Each value is looked up in the stored object when asked; the object never changes.
class ChannelSerializer : public ICopyableChannel
{
public:
    explicit ChannelSerializer(QJsonObject object);

    // The name, width, fader gain and mute of any channel.
    static QJsonObject serialize(const ICopyableChannel& channel);

    QString name() const override;
    // Presets older than the LCR and LRM widths stored a Boolean "stereo" instead.
    ChannelMode stereoMode() const override;
    float faderGain() const override;
    bool muted() const override;

    // The stored value of one key of the channel object.
    QJsonValue get(const QString& key) const;

protected:
    const QJsonObject& object() const { return m_object; }

    // A serializer over the channel object under the preset's one key naming the kind of
    // channel; null when the document is not an object or the key does not hold an object.
    template <typename Serializer, typename... Arguments>
    static std::unique_ptr<Serializer> fromDocument(const QJsonDocument& document, const QString& kindKey,
                                                    Arguments&&... arguments)
    {
        std::optional<QJsonObject> channel = channelObject(document, kindKey);
        if (!channel)
            return nullptr;
        return std::make_unique<Serializer>(std::move(*channel), std::forward<Arguments>(arguments)...);
    }

private:
    static std::optional<QJsonObject> channelObject(const QJsonDocument& document, const QString& kindKey);

    const QJsonObject m_object;
};

} // namespace Kestrune::Core
