/*
 * Turns a core port into a device model by wrapping its devices one by one, skipping kinds that
 * are not listed, then hiding the matrices. A port with local I/O, an insert and a matrix yields
 * two wrapped devices and one visible row.
 */
#include "ui/io/IODeviceModelFactory.h"

#include "core/io/IIODevice.h"
#include "core/io/IPort.h"
#include "ui/io/IIODeviceFactory.h"
#include "ui/io/IODeviceModel.h"

namespace UserInterface {

using Kestrune::Core::DeviceType;

IODeviceModelFactory::IODeviceModelFactory(IIODeviceFactory* deviceFactory, QObject* parent)
    : QObject(parent)
    , m_deviceFactory(deviceFactory)
{
}

IODeviceModel* IODeviceModelFactory::createIODeviceModel(Kestrune::Core::IPort* port, QObject* parent)
{
    QList<IIODevice*> devices;
    QList<IIODevice*> matrices;
    // A null port counts as empty and gives a model without rows.
    const int count = port ? port->count() : 0;
    for (int index = 0; index < count; ++index) {
        const std::weak_ptr<KestruneCore::IIODevice> device = port->deviceAt(index);
        const auto core = device.lock();
        if (!core)
            continue;
        const DeviceType type = core->deviceType();
        if (type == DeviceType::None || type == DeviceType::Insert || type == DeviceType::SideChain)
            continue;
        IIODevice* facade = m_deviceFactory->createDeviceFor(device, parent);
        devices << facade;
        if (type == DeviceType::Matrix)
            matrices << facade;
    }
    auto* model = new IODeviceModel(devices, parent);
    // Matrices join the model first, since filterDevice() can only hide a device that is among the
    // rows.
    for (IIODevice* matrix : qAsConst(matrices))
        model->filterDevice(matrix, true);
    return model;
}

} // namespace UserInterface
