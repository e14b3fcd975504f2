/*
 * Implements IIODevice on top of a weakly held core device and a ready-made card model.
 */
#pragma once

#include "ui/io/IIODevice.h"

namespace UserInterface {

class IODevice : public IIODevice
{
    Q_OBJECT

public:
    IODevice(const std::weak_ptr<KestruneCore::IIODevice>& device, CardModel* cards, QObject* parent = nullptr);

    CardModel* cards() const override;
    DeviceTypeClass::DeviceType deviceType() const override;
    QString deviceName() const override;
    QString deviceNameShort() const override;
    bool expiredOrChanged() const override;
    std::weak_ptr<KestruneCore::IIODevice> coreDevice() const override;
    Q_INVOKABLE bool hasCardsWithReceiverSockets() const override;
    Q_INVOKABLE bool hasCardsWithSenderSockets() const override;
    bool conformsToHardware() const override;

private:
    // Weak, so that this object does not keep a removed core device alive; lock it before use.
    std::weak_ptr<KestruneCore::IIODevice> m_device;
    // Must not be null: the socket queries and expiredOrChanged() use it unchecked.
    CardModel* m_cards;
};

} // namespace UserInterface
