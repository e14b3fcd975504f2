/*
 * Callback interface for what a RAZID card reports about its identity, log writing, control ports
 * and network set-up. As repeats are reported too, a listener that must act on real changes only
 * has to compare with the value it last saw.
 */
#pragma once

#include "exo/cards/IExoCardListener.h"
#include "exo/cards/UsbLoqWriteResult.h"

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// Every report is made on every matching message from the card, changed or not.
class IExoRazidCardListener : public IExoCardListener
{
public:
    ~IExoRazidCardListener() override = default;
    virtual void serialNumberChanged(const std::string& serialNumber) = 0;
    virtual void deviceNameChanged(const std::string& name) = 0;
    virtual void versionChanged(std::uint8_t major, std::uint8_t minor, std::uint8_t build) = 0;
    virtual void usbLogWriteResult(UsbLoqWriteResult result) = 0;
    virtual void externalControlPortsChanged(std::uint16_t receivePort, std::uint16_t sendPort) = 0;
    virtual void staticNetworkSetupChanged(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway,
                                           bool dhcp) = 0;
    // No DHCP flag here, unlike the static set-up, which carries one.
    virtual void dynamicNetworkSetupChanged(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway) = 0;
};

} // namespace Quorvel::EXO
