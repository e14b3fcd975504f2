#pragma once

#include "common/OscAddress.h"
#include "core/io/DeviceConfiguration.h"

#include <QLatin1String>

#include <vector>

namespace Kestrune {
namespace Core {

// The static description of one port: its devices, their cards and sockets. The name
// refers to static text and is never copied.
class PortConfiguration
{
public:
    PortConfiguration(QLatin1String name,
                      ::Common::OscAddress portAddress,
                      std::vector<DeviceConfiguration> deviceConfigurations);

    QLatin1String name() const;
    const ::Common::OscAddress& portAddress() const;
    const std::vector<DeviceConfiguration>& deviceConfigurations() const;

private:
    QLatin1String m_name;
    ::Common::OscAddress m_portAddress;
    std::vector<DeviceConfiguration> m_deviceConfigurations;
};

} // namespace Core
} // namespace Kestrune
