/*
 * Builds a port in two steps: the device model first, from the scanner's core port, then the Port
 * that takes it. A null scanner is allowed and yields a port with default values.
 */
#include "ui/io/PortFactory.h"

#include "core/io/IPortScanner.h"
#include "ui/io/IIODeviceModelFactory.h"
#include "ui/io/Port.h"

namespace UserInterface {

PortFactory::PortFactory(IIODeviceModelFactory* deviceModelFactory, QObject* parent)
    : QObject(parent)
    , m_deviceModelFactory(deviceModelFactory)
{
}

Port* PortFactory::createPortFor(const std::shared_ptr<Kestrune::Core::IPortScanner>& scanner, QObject* parent)
{
    IODeviceModel* devices =
        m_deviceModelFactory->createIODeviceModel(scanner ? scanner->portToScan() : nullptr, parent);
    return new Port(scanner, devices, parent);
}

} // namespace UserInterface
