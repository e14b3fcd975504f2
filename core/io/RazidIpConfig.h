#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Kestrune {
namespace Core {

// One IPv4 set-up of a RAZID card; the addresses are held as 32-bit numbers.
struct RazidIpConfig
{
    RazidIpConfig() = default;
    RazidIpConfig(quint32 address, quint32 mask, quint32 gatewayAddress, bool dhcp)
        : ipAddress(address)
        , netmask(mask)
        , gateway(gatewayAddress)
        , dhcpEnabled(dhcp)
    {
    }

    bool operator==(const RazidIpConfig& other) const
    {
        return ipAddress == other.ipAddress && netmask == other.netmask && gateway == other.gateway
            && dhcpEnabled == other.dhcpEnabled;
    }
    bool operator!=(const RazidIpConfig& other) const { return !(*this == other); }

    quint32 ipAddress = 0;
    quint32 netmask = 0;
    quint32 gateway = 0;
    bool dhcpEnabled = false;
};

} // namespace Core
} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::Core::RazidIpConfig)
