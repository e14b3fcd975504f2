#pragma once

#include "app/IEepromDevice.h"

#include <QByteArrayList>
#include <QStringList>

// An identity-record device that hands out the bytes a test gives it and keeps every
// image written to it.
class RecordingEepromDevice : public IEepromDevice
{
public:
    QByteArray contents;
    QStringList readPaths;
    QByteArrayList written;

    QByteArray read(const QString& devicePath) override
    {
        readPaths << devicePath;
        return contents;
    }

    void write(const QString&, const QByteArray& image) override { written << image; }
};
