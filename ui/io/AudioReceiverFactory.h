/*
 * Declares the factory that wraps core receivers in AudioReceiver facades, with their sockets made
 * by the given socket factory.
 */
#pragma once

#include "ui/io/IAudioReceiverFactory.h"

#include <QObject>

namespace UserInterface {

class ISocketFactory;

class AudioReceiverFactory : public QObject, public IAudioReceiverFactory
{
    Q_OBJECT

public:
    AudioReceiverFactory(ISocketFactory* socketFactory, QObject* parent = nullptr);

    AudioReceiver* createAudioReceiver(KestruneCore::IAudioReceiver* receiver, QObject* parent) override;

private:
    // Used on every createAudioReceiver call, so it must outlive them.
    ISocketFactory* m_socketFactory;
};

} // namespace UserInterface
