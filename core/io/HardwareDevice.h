#pragma once

#include "core/io/DeviceType.h"
#include "core/io/HardwareCard.h"
#include "core/io/HardwareSocket.h"
#include "core/io/PortDeviceType.h"

#include <memory>
#include <vector>

namespace Kestrune {
namespace Core {

// One physical device of a hardware description with its cards. An inventory is a list
// of these in the order they were created.
class HardwareDevice
{
public:
    HardwareDevice(PortDeviceType portDeviceType,
                   unsigned short deviceNumber,
                   DeviceType deviceType,
                   std::vector<std::shared_ptr<HardwareCard>> cards,
                   bool isMadiDevice);

    PortDeviceType portDeviceType() const;
    unsigned short deviceNumber() const;
    DeviceType deviceType() const;
    bool isMadiDevice() const;
    const std::vector<std::shared_ptr<HardwareCard>>& cards() const;

    // An empty pointer is ignored.
    void addCard(const std::shared_ptr<HardwareCard>& card);
    std::weak_ptr<HardwareCard> getCardWithNumber(unsigned short cardNumber) const;
    // Removes every card with the number; the rest keep their order.
    void removeCard(unsigned short cardNumber);

    std::shared_ptr<HardwareSocket> findInputSocketWithId(unsigned short socketId) const;
    unsigned int nextFreeSocketId(bool senderKind) const;
    unsigned int nextFreeSocketNumber(bool senderKind) const;

private:
    PortDeviceType m_portDeviceType;
    unsigned short m_deviceNumber;
    DeviceType m_deviceType;
    std::vector<std::shared_ptr<HardwareCard>> m_cards;
    bool m_isMadiDevice;
};

} // namespace Core
} // namespace Kestrune
