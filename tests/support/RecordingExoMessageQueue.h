#pragma once

#include "exo/ExoMessage.h"
#include "exo/IExoMessageQueue.h"

#include <string>
#include <vector>

// A send queue that keeps each pushed frame as its bytes on the wire.
class RecordingExoMessageQueue : public Quorvel::EXO::IExoMessageQueue
{
public:
    std::vector<std::string> pushed;
    int clearCount = 0;
    int sendCount = 0;
    int clearToSendCount = 0;
    int errorCount = 0;

    void push(const Quorvel::EXO::ExoMessage& message) override { pushed.push_back(message.serialize()); }
    void clear() override { ++clearCount; }
    void sendMessages() override { ++sendCount; }
    void clearToSend() override { ++clearToSendCount; }
    void reportError() override { ++errorCount; }
};
