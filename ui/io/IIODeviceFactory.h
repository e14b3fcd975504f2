/*
 * Lets code that lists devices create them without knowing the concrete device class; the core
 * device is passed as a weak handle.
 */
#pragma once

#include <QtPlugin>

#include <memory>

class QObject;

namespace KestruneCore {
class IIODevice;
}

namespace UserInterface {

class IIODevice;

class IIODeviceFactory
{
public:
    virtual ~IIODeviceFactory() = default;

    virtual IIODevice* createDeviceFor(const std::weak_ptr<KestruneCore::IIODevice>& device, QObject* parent) = 0;
};

} // namespace UserInterface

Q_DECLARE_INTERFACE(UserInterface::IIODeviceFactory, "IIODeviceFactory")
