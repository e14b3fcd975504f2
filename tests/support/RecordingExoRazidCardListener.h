/*
 * Writes RAZID card reports to `calls`, one line per report. Names and serial numbers go in
 * unchanged, ports and result codes in decimal, and the network setups pass through `hexOf` so
 * that their fields have a fixed width.
 */
#pragma once

#include "exo/cards/IExoRazidCardListener.h"
#include "tests/support/RecordingExoCardListener.h"

#include <cstdio>

// A RAZID card's listener; addresses in hexadecimal.
class RecordingExoRazidCardListener : public RecordingExoCardListener<Quorvel::EXO::IExoRazidCardListener>
{
public:
    void serialNumberChanged(const std::string& serialNumber) override
    {
        calls.push_back("serialNumberChanged " + serialNumber);
    }
    void deviceNameChanged(const std::string& name) override { calls.push_back("deviceNameChanged " + name); }
    void versionChanged(std::uint8_t major, std::uint8_t minor, std::uint8_t build) override
    {
        // The three parts form one dotted field: 1, 2 and 10 give "versionChanged 1.2.10".
        calls.push_back("versionChanged " + std::to_string(major) + "." + std::to_string(minor) + "."
                        + std::to_string(build));
    }
    void usbLogWriteResult(Quorvel::EXO::UsbLoqWriteResult result) override
    {
        calls.push_back("usbLogWriteResult " + std::to_string(static_cast<unsigned>(result)));
    }
    void externalControlPortsChanged(std::uint16_t receivePort, std::uint16_t sendPort) override
    {
        calls.push_back("externalControlPortsChanged " + std::to_string(receivePort) + " " + std::to_string(sendPort));
    }
    // The DHCP flag ends the line as a word; the dynamic report below has the same three addresses
    // but no flag.
    void staticNetworkSetupChanged(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway, bool dhcp) override
    {
        calls.push_back("staticNetworkSetupChanged " + hexOf(address) + " " + hexOf(mask) + " " + hexOf(gateway)
                        + (dhcp ? " true" : " false"));
    }
    void dynamicNetworkSetupChanged(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway) override
    {
        calls.push_back("dynamicNetworkSetupChanged " + hexOf(address) + " " + hexOf(mask) + " " + hexOf(gateway));
    }

private:
    // Pads to eight upper-case digits, so 0xA8 gives "000000A8" and zero gives "00000000".
    static std::string hexOf(std::uint32_t value)
    {
        // Eight digits and the terminator need nine characters, which fit in the twelve.
        char text[12];
        std::snprintf(text, sizeof text, "%08X", value);
        return text;
    }
};
