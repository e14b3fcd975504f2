#pragma once

#include "core/exo/FixedHardwareExoCardListener.h"

#include "exo/cards/IExoRazidCardListener.h"

namespace Kestrune::Core {

// The RAZID card's listener: its identity, control ports and network set-ups go into the
// card state, the outcome of a log write to USB becomes a notice.
class ExoRazidCardListener : public FixedHardwareExoCardListener<Quorvel::EXO::IExoRazidCardListener>
{
public:
    using FixedHardwareExoCardListener::FixedHardwareExoCardListener;

    void serialNumberChanged(const std::string& serialNumber) override;
    void deviceNameChanged(const std::string& name) override;
    void versionChanged(std::uint8_t major, std::uint8_t minor, std::uint8_t build) override;
    void usbLogWriteResult(Quorvel::EXO::UsbLoqWriteResult result) override;
    void externalControlPortsChanged(std::uint16_t receivePort, std::uint16_t sendPort) override;
    void staticNetworkSetupChanged(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway, bool dhcp) override;
    // A set-up the network handed out never has DHCP marked.
    void dynamicNetworkSetupChanged(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway) override;
};

} // namespace Kestrune::Core
