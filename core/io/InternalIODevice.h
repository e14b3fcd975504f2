#pragma once

#include "core/io/IInternalIODevice.h"

#include <memory>

namespace KestruneCore {

// A device of the internal port with its one card, number 0.
class InternalIODevice : public IInternalIODevice
{
    Q_OBJECT

public:
    InternalIODevice(unsigned short deviceNumber, Kestrune::Core::DeviceType deviceType);

    unsigned short deviceNumber() const override;
    Kestrune::Core::DeviceType deviceType() const override;
    Kestrune::Core::PortDeviceType portDeviceType() const override;
    // Never empty: the device always has its card.
    bool empty() const override;
    std::size_t count() const override;
    std::weak_ptr<ICard> cardAt(std::size_t index) const override;
    std::weak_ptr<ICard> cardWithNumber(unsigned short cardNumber) const override;
    void clearAllSocketRoutings() override;

    void addReceiverSocket(const std::shared_ptr<IReceiverSocket>& socket) override;
    void addSenderSocket(const std::shared_ptr<ISenderSocket>& socket) override;

private:
    unsigned short m_deviceNumber;
    Kestrune::Core::DeviceType m_deviceType;
    std::shared_ptr<ICard> m_card;
};

} // namespace KestruneCore
