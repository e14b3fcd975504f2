#pragma once

#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/IEngineSendBuffer.h"

#include <QByteArray>

#include <memory>

namespace Kestrune {
namespace Engine {

class IEngineConnection;

// Numbers each message 1..65535 (0 is never sent), joins the frames of one batch end to
// end and writes the batch in one go. Once a large batch has gone out, the writes are
// paced more slowly for the rest of the buffer's life.
class DefaultEngineSendBuffer : public IEngineSendBuffer
{
public:
    // A batch takes messages while it is smaller than this.
    static constexpr int BatchCapacity = 3800;
    // A flush of at least this many bytes slows the pacing down for good.
    static constexpr int LargeBatchSize = 2001;
    static constexpr std::chrono::milliseconds FastWriteInterval{5};
    static constexpr std::chrono::milliseconds SlowWriteInterval{10};
    // A batch stops taking messages at the capacity; the last may pass it by one whole frame.
    static constexpr int ReservedBatchSize =
        BatchCapacity + (EMS::EngineMessage::MaximumFrameWords + 1) * EMS::EngineMessage::FrameWordSize;

    explicit DefaultEngineSendBuffer(std::shared_ptr<IEngineConnection> connection);

    bool hasSpace() const override;
    std::chrono::milliseconds writeInterval() const override;
    quint16 currentSequenceNumber() const override;
    void resetSequenceNumber(quint16 number) override;
    void append(const EMS::EngineMessage& message) override;
    void flush() override;

private:
    std::shared_ptr<IEngineConnection> m_connection;
    quint16 m_sequenceNumber = 0;
    QByteArray m_batch;
    std::chrono::milliseconds m_writeInterval = FastWriteInterval;
};

} // namespace Engine
} // namespace Kestrune
