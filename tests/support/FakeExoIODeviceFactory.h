#pragma once

#include "core/io/IExoIODeviceFactory.h"
#include "core/io/IODevice.h"

#include <QString>
#include <QStringList>

// Makes real devices without cards on the expansion port type, as the card control does,
// and keeps each request as "device(port device type, number, device type)".
class FakeExoIODeviceFactory : public Kestrune::Core::IExoIODeviceFactory
{
public:
    std::shared_ptr<KestruneCore::IHardwareIODevice> createExoDevice(Kestrune::Core::PortDeviceType portDeviceType,
                                                                     unsigned short deviceNumber,
                                                                     Kestrune::Core::DeviceType deviceType) const override
    {
        calls << QStringLiteral("device(%1, %2, %3)").arg(int(portDeviceType)).arg(deviceNumber).arg(int(deviceType));
        return std::make_shared<KestruneCore::IODevice>(Kestrune::Core::PortType::PortExo, portDeviceType,
                                                        deviceNumber, deviceType,
                                                        std::vector<std::shared_ptr<KestruneCore::ICard>>{});
    }

    mutable QStringList calls;
};
