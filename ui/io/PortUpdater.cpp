/*
 * Listens to a port's content signal and replaces the whole device list each time, rather than
 * working out which device changed.
 */
#include "ui/io/PortUpdater.h"

#include "core/io/IPort.h"
#include "ui/io/IIODeviceFactory.h"
#include "ui/io/IODeviceModel.h"
#include "ui/io/Port.h"

namespace UserInterface {

PortUpdater::PortUpdater(Port* port, IIODeviceFactory* deviceFactory, QObject* parent)
    : QObject(parent)
    , m_port(port)
    , m_deviceFactory(deviceFactory)
{
    connect(m_port, &Port::portContentsChanged, this, &PortUpdater::updatePortContents);
}

void PortUpdater::updatePortContents()
{
    // Read afresh on each call. If there is no core port the loop does not run, and the devices
    // are replaced with an empty list.
    const Kestrune::Core::IPort* core = m_port->corePort();
    IODeviceModel* devices = m_port->devices();
    QList<IIODevice*> rebuilt;
    // Unlike the first build, every kind of device is kept and none is hidden.
    for (int index = 0; core && index < core->count(); ++index)
        rebuilt << m_deviceFactory->createDeviceFor(core->deviceAt(index), devices);
    devices->replaceDevicesWith(rebuilt);
}

} // namespace UserInterface
