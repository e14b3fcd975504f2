/*
 * Plain value holder whose constructor takes over the address and the device list, and whose
 * getters expose them without copying. References from the getters are valid only while the
 * configuration lives.
 */
#include "core/io/PortConfiguration.h"

#include <utility>

namespace Kestrune {
namespace Core {

PortConfiguration::PortConfiguration(QLatin1String name,
                                     ::Common::OscAddress portAddress,
                                     std::vector<DeviceConfiguration> deviceConfigurations)
    : m_name(name)
    , m_portAddress(std::move(portAddress))
    , m_deviceConfigurations(std::move(deviceConfigurations))
{
}

// Returns a view, so the text passed to the constructor must outlive every user of it.
QLatin1String PortConfiguration::name() const
{
    return m_name;
}

const ::Common::OscAddress& PortConfiguration::portAddress() const
{
    return m_portAddress;
}

const std::vector<DeviceConfiguration>& PortConfiguration::deviceConfigurations() const
{
    return m_deviceConfigurations;
}

} // namespace Core
} // namespace Kestrune
