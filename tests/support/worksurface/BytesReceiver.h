#pragma once

#include "worksurface/serial/ISerialDataReceiver.h"

#include <QStringList>

// The host's end of a link in tests: each delivery as its bytes in hex.
class BytesReceiver : public Kestrune::Worksurface::ISerialDataReceiver
{
public:
    void handleData(const QByteArray& data) override { received << QString::fromLatin1(data.toHex(' ')); }
    QStringList take()
    {
        QStringList taken = received;
        received.clear();
        return taken;
    }

    QStringList received;
};
