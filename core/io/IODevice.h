#pragma once

#include "core/io/IHardwareIODevice.h"
#include "core/io/PortType.h"

#include <memory>
#include <vector>

namespace KestruneCore {

// A device of the local I/O port or of an expansion slot's port. Its cards are kept in
// ascending order of card number. It emits nothing when its cards change.
class IODevice : public IHardwareIODevice
{
    Q_OBJECT

public:
    // Null cards are dropped.
    IODevice(Kestrune::Core::PortType portType,
             Kestrune::Core::PortDeviceType portDeviceType,
             unsigned short deviceNumber,
             Kestrune::Core::DeviceType deviceType,
             std::vector<std::shared_ptr<ICard>> cards);

    unsigned short deviceNumber() const override;
    Kestrune::Core::DeviceType deviceType() const override;
    Kestrune::Core::PortDeviceType portDeviceType() const override;
    bool empty() const override;
    std::size_t count() const override;
    std::weak_ptr<ICard> cardAt(std::size_t index) const override;
    std::weak_ptr<ICard> cardWithNumber(unsigned short cardNumber) const override;
    void clearAllSocketRoutings() override;

    bool conformsToHardware(const std::shared_ptr<Kestrune::Core::HardwareDevice>& hardwareDevice) const override;
    void deleteCardAt(std::size_t index) override;
    // A null card is ignored.
    void addCard(const std::shared_ptr<ICard>& card) override;
    bool containsCard(Kestrune::Core::CardType cardType, unsigned short cardNumber) const override;
    bool containsCardWithNumber(unsigned short cardNumber) const override;
    bool containsSocket(const std::shared_ptr<ISenderSocket>& socket) const override;
    bool containsSocket(const std::shared_ptr<IReceiverSocket>& socket) const override;

    void sortCards();

private:
    Kestrune::Core::PortType m_portType;
    Kestrune::Core::PortDeviceType m_portDeviceType;
    unsigned short m_deviceNumber;
    Kestrune::Core::DeviceType m_deviceType;
    std::vector<std::shared_ptr<ICard>> m_cards;
};

} // namespace KestruneCore
