/*
 * Keeps a port's devices as list rows for QML, with a second list for hidden ones. Changes to the
 * rows are bracketed by the begin and end calls that Qt views need, then announced with
 * countChanged, which also makes QML read haveInputs and haveOutputs again.
 */
#include "ui/io/IODeviceModel.h"

namespace UserInterface {

IODeviceModel::IODeviceModel(const QList<IIODevice*>& devices, QObject* parent)
    : QAbstractListModel(parent)
    , m_devices(devices)
{
}

int IODeviceModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : m_devices.size();
}

QVariant IODeviceModel::data(const QModelIndex& index, int role) const
{
    if (role != DeviceRole || index.row() < 0 || index.column() < 0 || index.row() >= m_devices.size())
        return QVariant();
    return QVariant::fromValue(m_devices.at(index.row()));
}

QHash<int, QByteArray> IODeviceModel::roleNames() const
{
    return {{DeviceRole, "device"}};
}

int IODeviceModel::count() const
{
    return m_devices.size();
}

bool IODeviceModel::haveInputs() const
{
    // Inputs are recognised by sender sockets, since they send signal into the console. Hidden
    // devices are not asked.
    for (const IIODevice* device : m_devices) {
        if (device->hasCardsWithSenderSockets())
            return true;
    }
    return false;
}

bool IODeviceModel::haveOutputs() const
{
    for (const IIODevice* device : m_devices) {
        if (device->hasCardsWithReceiverSockets())
            return true;
    }
    return false;
}

IIODevice* IODeviceModel::deviceAt(int index) const
{
    return index >= 0 && index < m_devices.size() ? m_devices.at(index) : nullptr;
}

void IODeviceModel::addDevice(IIODevice* device)
{
    if (!device)
        return;
    // Qt wants the first and last new row: with 3 devices, both are 3.
    beginInsertRows(QModelIndex(), m_devices.size(), m_devices.size());
    m_devices.append(device);
    endInsertRows();
    emit countChanged(count());
}

IIODevice* IODeviceModel::removeDevice(int index)
{
    if (index < 0 || index >= m_devices.size())
        return nullptr;
    beginRemoveRows(QModelIndex(), index, index);
    IIODevice* removed = m_devices.takeAt(index);
    endRemoveRows();
    emit countChanged(count());
    return removed;
}

// Moves a device between shown and hidden. One that is shown again goes to the end, not to its
// former row: hiding B in A, B, C and showing it again gives A, C, B. Asking for the state a
// device already has leaves both lists alone.
void IODeviceModel::filterDevice(IIODevice* device, bool filter)
{
    const int shownRow = m_devices.indexOf(device);
    if (filter && shownRow >= 0) {
        beginRemoveRows(QModelIndex(), shownRow, shownRow);
        m_devices.removeAt(shownRow);
        endRemoveRows();
        m_hidden.append(device);
    } else if (!filter && m_hidden.removeOne(device)) {
        beginInsertRows(QModelIndex(), m_devices.size(), m_devices.size());
        m_devices.append(device);
        endInsertRows();
    }
    emit countChanged(count());
}

void IODeviceModel::replaceDevicesWith(const QList<IIODevice*>& devices)
{
    beginResetModel();
    // The new list must not contain a device from the old one, as it would be deleted too.
    for (IIODevice* device : qAsConst(m_devices))
        device->deleteLater();
    m_devices.clear();
    for (IIODevice* device : devices)
        m_devices.append(device);
    endResetModel();
    emit countChanged(count());
    emit devicesUpdated();
}

} // namespace UserInterface
