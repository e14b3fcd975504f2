#pragma once

#include "core/io/CardType.h"
#include "core/io/IIODevice.h"

#include <memory>

namespace Kestrune::Core {
class HardwareDevice;
}

namespace KestruneCore {

class IReceiverSocket;
class ISenderSocket;

// A device whose cards follow detected hardware: the conformers add and remove its cards.
class IHardwareIODevice : public IIODevice
{
    Q_OBJECT

public:
    using IIODevice::IIODevice;
    ~IHardwareIODevice() override = default;

    virtual bool conformsToHardware(const std::shared_ptr<Kestrune::Core::HardwareDevice>& hardwareDevice) const = 0;
    // An index not below count() changes nothing.
    virtual void deleteCardAt(std::size_t index) = 0;
    // A card already held is not added again.
    virtual void addCard(const std::shared_ptr<ICard>& card) = 0;
    virtual bool containsCard(Kestrune::Core::CardType cardType, unsigned short cardNumber) const = 0;
    virtual bool containsCardWithNumber(unsigned short cardNumber) const = 0;
    virtual bool containsSocket(const std::shared_ptr<ISenderSocket>& socket) const = 0;
    virtual bool containsSocket(const std::shared_ptr<IReceiverSocket>& socket) const = 0;
};

} // namespace KestruneCore
