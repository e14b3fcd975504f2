/*
 * Lets callers obtain an interface object for a core audio source without depending on the
 * concrete factory.
 */
#pragma once

class QObject;

namespace Kestrune::Core {
class IAudioSource;
}

namespace UserInterface {

class AudioSource;

class IAudioSourceFactory
{
public:
    virtual ~IAudioSourceFactory() = default;

    virtual AudioSource* createAudioSource(Kestrune::Core::IAudioSource* source, QObject* parent) = 0;
};

} // namespace UserInterface
