/*
 * Defines what QML and the device models may ask of a device, whatever class implements it. Type,
 * names and card model are CONSTANT properties, so QML gets no change signal for them.
 */
#pragma once

#include "ui/io/CardModel.h"
#include "ui/io/DeviceTypeClass.h"

#include <QObject>
#include <QString>

#include <memory>

namespace KestruneCore {
class IIODevice;
}

namespace UserInterface {

// One device of a port as the scene lists it.
class IIODevice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::CardModel* cards READ cards CONSTANT)
    Q_PROPERTY(UserInterface::DeviceTypeClass::DeviceType deviceType READ deviceType CONSTANT)
    Q_PROPERTY(bool conformsToHardware READ conformsToHardware NOTIFY conformsToHardwareChanged)
    Q_PROPERTY(QString deviceName READ deviceName CONSTANT)
    Q_PROPERTY(QString deviceNameShort READ deviceNameShort CONSTANT)

public:
    using QObject::QObject;
    ~IIODevice() override = default;

    virtual CardModel* cards() const = 0;
    virtual DeviceTypeClass::DeviceType deviceType() const = 0;
    virtual QString deviceName() const = 0;
    virtual QString deviceNameShort() const = 0;
    // True once this object no longer matches its core device, because that is gone or its card
    // count differs.
    virtual bool expiredOrChanged() const = 0;
    virtual std::weak_ptr<KestruneCore::IIODevice> coreDevice() const = 0;
    // Receiver sockets count as outputs in IODeviceModel::haveOutputs(), sender sockets as inputs
    // in haveInputs().
    Q_INVOKABLE virtual bool hasCardsWithReceiverSockets() const = 0;
    Q_INVOKABLE virtual bool hasCardsWithSenderSockets() const = 0;
    virtual bool conformsToHardware() const = 0;

signals:
    void conformsToHardwareChanged();
};

} // namespace UserInterface
