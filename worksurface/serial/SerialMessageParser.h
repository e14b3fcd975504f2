#pragma once

#include "worksurface/serial/SerialMessage.h"

#include <QByteArray>

namespace Kestrune::Worksurface {

// Cuts the byte stream from a section into frames. Bytes that cannot start a good frame are
// dropped one at a time and reported together once per call of parse; an incomplete frame
// waits in the buffer for the rest.
class SerialMessageParser
{
public:
    virtual ~SerialMessageParser() = default;

    void parse(const QByteArray& data);
    // The message of one whole frame; invalid when its type, length or checksum is wrong.
    SerialMessage parseMessage(const QByteArray& frame) const;
    // Drops the bytes still waiting.
    void reset();

protected:
    virtual void handle(const SerialMessage& message) = 0;
    virtual void handleBadData(const QByteArray& data) = 0;

private:
    QByteArray m_buffer;
};

} // namespace Kestrune::Worksurface
