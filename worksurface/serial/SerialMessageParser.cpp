/*
 * Finds frames in a byte stream that may be split or joined at any point. parse collects the
 * input, reads the first byte as a length, and passes complete candidates to parseMessage, which
 * checks type, size and sum. Good messages go to handle at once and in order, while rejected bytes
 * reach handleBadData after the loop.
 */
#include "worksurface/serial/SerialMessageParser.h"

namespace Kestrune::Worksurface {

namespace {
constexpr quint8 LastType = static_cast<quint8>(SerialMessageType::OverBridgeBrightness);
constexpr int HeaderLength = 3;
} // namespace

void SerialMessageParser::parse(const QByteArray& data)
{
    m_buffer.append(data);
    QByteArray bad;
    while (m_buffer.size() >= SerialMessage::MinMessageLength) {
        // The cast keeps a byte above 127 from turning into a negative length where char is
        // signed.
        const int length = static_cast<quint8>(m_buffer.at(0));
        const int frameSize = length + 1;
        // A frame of up to the largest size waits for its remaining bytes, the largest one
        // included: it may well arrive in two reads.
        if (m_buffer.size() < frameSize && frameSize <= SerialMessage::MaxMessageLength)
            break;
        // Accepted lengths run from 3 to 25. A zero byte is dropped here, so the zeros of a reset
        // drain away until fewer than four bytes are left.
        if (frameSize < SerialMessage::MinMessageLength || length >= SerialMessage::MaxMessageLength) {
            bad.append(m_buffer.at(0));
            m_buffer.remove(0, 1);
            continue;
        }
        const SerialMessage message = parseMessage(m_buffer.left(frameSize));
        if (!message.valid()) {
            // Only the first byte goes, because a good frame may begin inside the rejected
            // stretch.
            bad.append(m_buffer.at(0));
            m_buffer.remove(0, 1);
            continue;
        }
        // The frame leaves the buffer before handle runs, so a handler that causes another parse
        // does not see it twice.
        m_buffer.remove(0, frameSize);
        handle(message);
    }
    if (!bad.isEmpty())
        handleBadData(bad);
}

SerialMessage SerialMessageParser::parseMessage(const QByteArray& frame) const
{
    if (frame.size() < SerialMessage::MinMessageLength)
        return {};
    const int length = static_cast<quint8>(frame.at(0));
    const quint8 type = static_cast<quint8>(frame.at(1));
    if (type > LastType || frame.size() % 256 != length + 1)
        return {};
    quint8 sum = 0;
    for (int i = 0; i < frame.size() - 1; ++i)
        sum = static_cast<quint8>(sum + static_cast<quint8>(frame.at(i)));
    if (sum != static_cast<quint8>(frame.at(frame.size() - 1)))
        return {};

    // What remains without header and checksum is the payload: a six-byte FaderPosition frame has
    // two bytes, a four-byte frame none.
    ByteBuffer payload(static_cast<std::size_t>(frame.size() - HeaderLength - 1));
    payload.append(reinterpret_cast<const quint8*>(frame.constData()) + HeaderLength,
                   static_cast<std::size_t>(frame.size() - HeaderLength - 1));
    return SerialMessage(static_cast<SerialMessageType>(type), static_cast<quint8>(frame.at(2)), std::move(payload),
                         false);
}

void SerialMessageParser::reset()
{
    m_buffer.clear();
}

} // namespace Kestrune::Worksurface
