#pragma once

#include "worksurface/serial/SerialMessageParser.h"

#include <QStringList>

// Writes each frame handed to it as "handle <Name> dev <id> [payload bytes]" and each batch of
// rejected bytes as "bad <bytes>", bytes in two-digit hex separated by spaces, in order.
class RecordingSerialMessageParser : public Kestrune::Worksurface::SerialMessageParser
{
public:
    static QString hex(const QByteArray& bytes);

    QStringList calls;

protected:
    void handle(const Kestrune::Worksurface::SerialMessage& message) override;
    void handleBadData(const QByteArray& data) override;
};
