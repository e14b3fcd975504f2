/*
 * Wraps a core source in an AudioSource, or in an LcrSource if it also has a centre, after making
 * a sender facade for each of its sockets.
 */
#include "ui/io/AudioSourceFactory.h"

#include "core/io/ILcrAudioSource.h"
#include "core/io/ISenderSocket.h"
#include "ui/io/ISocketFactory.h"
#include "ui/io/LcrSource.h"

namespace UserInterface {

AudioSourceFactory::AudioSourceFactory(ISocketFactory* socketFactory, QObject* parent)
    : QObject(parent)
    , m_socketFactory(socketFactory)
{
}

AudioSource* AudioSourceFactory::createAudioSource(Kestrune::Core::IAudioSource* source, QObject* parent)
{
    // No facade is made for a null source, so callers must be ready for a null result.
    if (!source) {
        qWarning("AudioSourceFactory: no core source to show");
        return nullptr;
    }
    SenderSocket* left = m_socketFactory->createSenderSocketFor(source->leftSocket(), parent);
    SenderSocket* right = m_socketFactory->createSenderSocketFor(source->rightSocket(), parent);
    // The object itself tells whether it has a centre: the cast gives null for a source with only
    // two legs.
    if (auto* lcr = dynamic_cast<Kestrune::Core::ILcrAudioSource*>(source)) {
        SenderSocket* center = m_socketFactory->createSenderSocketFor(lcr->centerSocket(), parent);
        return new LcrSource(lcr, left, right, center, parent);
    }
    return new AudioSource(source, left, right, parent);
}

} // namespace UserInterface
