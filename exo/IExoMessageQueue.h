#pragma once

namespace Quorvel::EXO {

class ExoMessage;

// The send queue of one slot, shared by the slot and its card object.
class IExoMessageQueue
{
public:
    virtual ~IExoMessageQueue() = default;
    virtual void push(const ExoMessage& message) = 0;
    virtual void clear() = 0;
    // Writes one batch, as much as the card's receive window allows.
    virtual void sendMessages() = 0;
    // The card has drained its receive buffer.
    virtual void clearToSend() = 0;
    // The card received a frame with a bad checksum.
    virtual void reportError() = 0;
};

} // namespace Quorvel::EXO
