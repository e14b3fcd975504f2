/*
 * An empty read makes EepromUtil::readData() return early, keeping its current values.
 */
#include "app/DesktopEepromDevice.h"

QByteArray DesktopEepromDevice::read(const QString&)
{
    return {};
}

void DesktopEepromDevice::write(const QString&, const QByteArray&)
{
}
