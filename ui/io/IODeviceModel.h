#pragma once

#include "ui/io/IIODevice.h"

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

// The devices of one port. Hidden devices (the matrix) stay out of every row and count.
class IODeviceModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool haveInputs READ haveInputs NOTIFY countChanged)
    Q_PROPERTY(bool haveOutputs READ haveOutputs NOTIFY countChanged)

public:
    enum Roles
    {
        DeviceRole = Qt::UserRole + 1
    };

    explicit IODeviceModel(const QList<IIODevice*>& devices, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const;
    bool haveInputs() const;
    bool haveOutputs() const;
    Q_INVOKABLE UserInterface::IIODevice* deviceAt(int index) const;

    void addDevice(IIODevice* device);
    // The caller disposes of the device it gets back.
    IIODevice* removeDevice(int index);
    void filterDevice(IIODevice* device, bool filter);
    // The old devices are deleted once control returns to the event loop.
    void replaceDevicesWith(const QList<IIODevice*>& devices);

signals:
    void countChanged(int count);
    void devicesUpdated();

private:
    QList<IIODevice*> m_devices;
    QList<IIODevice*> m_hidden;
};

} // namespace UserInterface
