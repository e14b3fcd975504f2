/*
 * Declares the factory that wraps core sources in AudioSource facades, with their sockets made by
 * the given socket factory.
 */
#pragma once

#include "ui/io/IAudioSourceFactory.h"

#include <QObject>

namespace UserInterface {

class ISocketFactory;

class AudioSourceFactory : public QObject, public IAudioSourceFactory
{
    Q_OBJECT

public:
    AudioSourceFactory(ISocketFactory* socketFactory, QObject* parent = nullptr);

    AudioSource* createAudioSource(Kestrune::Core::IAudioSource* source, QObject* parent) override;

private:
    // Used on every createAudioSource call, so it must outlive them.
    ISocketFactory* m_socketFactory;
};

} // namespace UserInterface
