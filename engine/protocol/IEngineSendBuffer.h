#pragma once

#include <QtGlobal>

#include <chrono>

namespace EMS {
class EngineMessage;
}

namespace Kestrune {
namespace Engine {

// Numbers, frames and batches outgoing engine messages and paces the messenger's writes.
class IEngineSendBuffer
{
public:
    virtual ~IEngineSendBuffer() = default;

    // True while the current batch may take another message.
    virtual bool hasSpace() const = 0;
    // How long the messenger waits after a flush before its next send cycle.
    virtual std::chrono::milliseconds writeInterval() const = 0;
    // The last sequence number given out, or the one last set.
    virtual quint16 currentSequenceNumber() const = 0;
    virtual void resetSequenceNumber(quint16 number) = 0;
    virtual void append(const EMS::EngineMessage& message) = 0;
    // Writes the batch to the connection, even an empty one, and starts a new batch.
    virtual void flush() = 0;
};

} // namespace Engine
} // namespace Kestrune
