#pragma once

#include "exo/cards/IExoCard.h"

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// The RAZID in-ear-mix card (code 36): its name, network set-up and control ports, and
// its log. Addresses hold the first dotted-decimal octet in the most significant byte.
class IExoRazidCard : public IExoCard
{
public:
    ~IExoRazidCard() override = default;
    virtual void writeCardDataToUsbLog() = 0;
    // At most 64 bytes of the name are sent.
    virtual void setDeviceName(const std::string& name) = 0;
    virtual void setExternalControlPorts(std::uint16_t receivePort, std::uint16_t sendPort) = 0;
    // With DHCP the address, mask and gateway are sent as 0.
    virtual void setStaticNetworkSetup(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway, bool dhcp) = 0;
};

} // namespace Quorvel::EXO
