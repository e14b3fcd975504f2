/*
 * Cuts recorded batches into frames by walking from one length byte to the next, then parses them
 * in writing order.
 */
#include "tests/support/RecordingEngineConnection.h"

QByteArrayList RecordingEngineConnection::framesOf(const QByteArray& batch)
{
    QByteArrayList frames;
    int position = 0;
    while (position < batch.size()) {
        // The first byte counts the words after the first, so 2 means three words; uchar keeps
        // values from 128 up from turning negative.
        const int size = (uchar(batch.at(position)) + 1) * EMS::EngineMessage::FrameWordSize;
        frames << batch.mid(position, size);
        position += size;
    }
    return frames;
}

QList<EMS::EngineMessage> RecordingEngineConnection::messages() const
{
    QList<EMS::EngineMessage> result;
    for (const QByteArray& batch : batches) {
        for (const QByteArray& frame : framesOf(batch))
            result << EMS::EngineMessage(frame);
    }
    return result;
}
