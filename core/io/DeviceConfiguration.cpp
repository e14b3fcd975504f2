/*
 * Holds the description of one device as plain values. Everything is set in the constructor and
 * only read afterwards, and nothing is checked or converted on the way.
 */
#include "core/io/DeviceConfiguration.h"

#include <utility>

namespace Kestrune {
namespace Core {

// The address and the card list are taken by value and moved into the members, so a caller that
// passes temporaries or moved arguments avoids a copy.
DeviceConfiguration::DeviceConfiguration(PortType portType,
                                         PortDeviceType portDeviceType,
                                         quint16 deviceNumber,
                                         DeviceType deviceType,
                                         ::Common::OscAddress deviceAddress,
                                         std::vector<CardConfiguration> cardConfigurations)
    : m_portType(portType)
    , m_portDeviceType(portDeviceType)
    , m_deviceNumber(deviceNumber)
    , m_deviceType(deviceType)
    , m_deviceAddress(std::move(deviceAddress))
    , m_cardConfigurations(std::move(cardConfigurations))
{
}

PortType DeviceConfiguration::portType() const
{
    return m_portType;
}

PortDeviceType DeviceConfiguration::portDeviceType() const
{
    return m_portDeviceType;
}

quint16 DeviceConfiguration::deviceNumber() const
{
    return m_deviceNumber;
}

DeviceType DeviceConfiguration::deviceType() const
{
    return m_deviceType;
}

const ::Common::OscAddress& DeviceConfiguration::deviceAddress() const
{
    return m_deviceAddress;
}

// Returns a reference into this object: it must not outlive the configuration, and a caller that
// needs the list longer has to copy it.
const std::vector<CardConfiguration>& DeviceConfiguration::cardConfigurations() const
{
    return m_cardConfigurations;
}

} // namespace Core
} // namespace Kestrune
