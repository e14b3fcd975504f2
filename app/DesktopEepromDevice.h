#pragma once

#include "app/IEepromDevice.h"

// The desktop has no identity record: reading yields no bytes and a written image is
// dropped.
class DesktopEepromDevice : public IEepromDevice
{
public:
    QByteArray read(const QString& devicePath) override;
    void write(const QString& devicePath, const QByteArray& image) override;
};
