#pragma once

class QObject;

namespace KestruneCore {
class IAudioReceiver;
}

namespace UserInterface {

class AudioReceiver;

class IAudioReceiverFactory
{
public:
    virtual ~IAudioReceiverFactory() = default;

    // The core receiver may be null: the group then has two null-receiver legs.
    virtual AudioReceiver* createAudioReceiver(KestruneCore::IAudioReceiver* receiver, QObject* parent) = 0;
};

} // namespace UserInterface
