/*
 * Provides recording output points in a plain and a left-right-center form; the shared part is a
 * template so that the same code can sit on either interface. Sockets are put into the public
 * fields and handed out as weak pointers, and both setters append to one list in call order.
 */
#pragma once

#include "core/io/ILcrAudioSource.h"

#include <QStringList>

#include <memory>

// An output point that keeps every call its owner makes ("setStereoMode(1)",
// "setEnabled(true)") and hands out the sender sockets it was given.
template <typename Interface>
class RecordingAudioSourceBase : public Interface
{
public:
    QStringList calls;

    std::weak_ptr<KestruneCore::ISenderSocket> leftSocket() const override { return left; }
    std::weak_ptr<KestruneCore::ISenderSocket> rightSocket() const override { return right; }
    void setEnabled(bool enabled) override
    {
        calls << QStringLiteral("setEnabled(%1)").arg(enabled ? "true" : "false");
    }
    void setStereoMode(Kestrune::Core::ChannelMode mode) override
    {
        calls << QStringLiteral("setStereoMode(%1)").arg(int(mode));
    }

    std::shared_ptr<KestruneCore::ISenderSocket> left;
    std::shared_ptr<KestruneCore::ISenderSocket> right;
};

class RecordingAudioSource : public RecordingAudioSourceBase<Kestrune::Core::IAudioSource>
{
};

class RecordingLcrAudioSource : public RecordingAudioSourceBase<Kestrune::Core::ILcrAudioSource>
{
public:
    // Locks to null until center is filled, as the side getters do for their own fields.
    std::weak_ptr<KestruneCore::ISenderSocket> centerSocket() const override { return center; }

    std::shared_ptr<KestruneCore::ISenderSocket> center;
};
