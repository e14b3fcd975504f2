/*
 * Lets callers turn a core port into a list model of its devices without depending on how those
 * devices are built.
 */
#pragma once

#include <QtPlugin>

class QObject;

namespace Kestrune::Core {
class IPort;
}

namespace UserInterface {

class IODeviceModel;

class IIODeviceModelFactory
{
public:
    virtual ~IIODeviceModelFactory() = default;

    virtual IODeviceModel* createIODeviceModel(Kestrune::Core::IPort* port, QObject* parent) = 0;
};

} // namespace UserInterface

Q_DECLARE_INTERFACE(UserInterface::IIODeviceModelFactory, "IIODeviceModelFactory")
