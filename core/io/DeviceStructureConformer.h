#pragma once

#include "core/io/IDeviceStructureConformer.h"

namespace Kestrune::Core {

class HardwareCard;
class ICardStructureConformer;
class IExoIODeviceFactory;

// Brings the cards of a device of an expansion slot's port in line with a hardware device.
// A hard conform deletes cards the hardware lacks or types differently; a soft one leaves
// them. Cards the hardware adds are created, except in the slot after a double-width card.
// Stateless; locks nothing.
class DeviceStructureConformer : public IDeviceStructureConformer
{
public:
    DeviceStructureConformer(std::shared_ptr<ICardStructureConformer> cardConformer,
                             std::shared_ptr<IExoIODeviceFactory> deviceFactory);

    void conformToHardware(IExoPort* port,
                           std::shared_ptr<KestruneCore::IHardwareIODevice>& device,
                           const std::shared_ptr<HardwareDevice>& hardwareDevice,
                           ConformType conformType) override;
    std::shared_ptr<KestruneCore::IHardwareIODevice> createConformantIoDeviceFor(
        IExoPort* port, const std::shared_ptr<HardwareDevice>& hardwareDevice) override;

private:
    // An AVIOM A-Net card with 16 sockets also takes the slot after its own.
    static bool cardRequiresNextSlotToBeEmpty(const std::shared_ptr<HardwareCard>& hardwareCard);

    std::shared_ptr<ICardStructureConformer> m_cardConformer;
    std::shared_ptr<IExoIODeviceFactory> m_deviceFactory;
};

} // namespace Kestrune::Core
