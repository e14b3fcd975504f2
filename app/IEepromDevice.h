#pragma once

#include <QByteArray>
#include <QString>

// Access to the device that holds the console identity record. The desktop build has no
// such device; tests put their own in its place.
class IEepromDevice
{
public:
    virtual ~IEepromDevice() = default;
    virtual QByteArray read(const QString& devicePath) = 0;
    virtual void write(const QString& devicePath, const QByteArray& image) = 0;
};
