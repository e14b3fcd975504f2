#pragma once

namespace Kestrune::Worksurface {

class SerialMessage;

// The section connection's side of a section's outgoing messages.
class ISerialMessageQueue
{
public:
    virtual ~ISerialMessageQueue() = default;

    // True when no message is due.
    virtual bool empty() const = 0;
    // The first due message, wherever it stands; an invalid message when none is due.
    virtual SerialMessage pop() = 0;
    virtual void push(const SerialMessage& message) = 0;
};

} // namespace Kestrune::Worksurface
