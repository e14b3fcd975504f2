#include "ui/io/IOModelFactory.h"

#include "ui/io/IHeadphonesFactory.h"
#include "ui/io/IOModel.h"
#include "ui/io/IPortModelFactory.h"
#include "ui/io/PortUpdater.h"

namespace UserInterface {

IOModelFactory::IOModelFactory(IPortModelFactory* portModelFactory, IHeadphonesFactory* headphonesFactory,
                               IIODeviceFactory* deviceFactory, QObject* parent)
    : QObject(parent)
    , m_portModelFactory(portModelFactory)
    , m_headphonesFactory(headphonesFactory)
    , m_deviceFactory(deviceFactory)
{
}

IOModel* IOModelFactory::createIOModel(std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>> scanners,
                                       QObject* parent)
{
    // The port model connects to each port first, so it reports a port's change before the
    // updater rebuilds that port's devices.
    PortModel* ports = m_portModelFactory->createPortModel(std::move(scanners), parent);
    Headphones* headphones = m_headphonesFactory->createHeadphones(parent);
    std::vector<PortUpdater*> updaters;
    for (int row = 0; row < ports->rowCount(); ++row)
        updaters.push_back(new PortUpdater(ports->portAt(row), m_deviceFactory, parent));
    return new IOModel(ports, std::move(updaters), headphones, parent);
}

} // namespace UserInterface
