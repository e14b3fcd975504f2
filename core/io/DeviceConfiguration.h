/*
 * Declares a value type that carries a device's port, identity, address and card list together. It
 * has no setters, so a change means building a new object.
 */
#pragma once

#include "common/OscAddress.h"
#include "core/io/CardConfiguration.h"
#include "core/io/DeviceType.h"
#include "core/io/PortDeviceType.h"
#include "core/io/PortType.h"

#include <QtGlobal>

#include <vector>

namespace Kestrune {
namespace Core {

// One device to create with its cards, in order.
class DeviceConfiguration
{
public:
    // The two device kinds are separate enum types, which lets the compiler catch a swap of
    // portDeviceType and deviceType.
    DeviceConfiguration(PortType portType,
                        PortDeviceType portDeviceType,
                        quint16 deviceNumber,
                        DeviceType deviceType,
                        ::Common::OscAddress deviceAddress,
                        std::vector<CardConfiguration> cardConfigurations);

    PortType portType() const;
    PortDeviceType portDeviceType() const;
    quint16 deviceNumber() const;
    DeviceType deviceType() const;
    // This and the card list are returned by reference and stay valid only while the configuration
    // exists.
    const ::Common::OscAddress& deviceAddress() const;
    const std::vector<CardConfiguration>& cardConfigurations() const;

private:
    PortType m_portType;
    PortDeviceType m_portDeviceType;
    quint16 m_deviceNumber;
    DeviceType m_deviceType;
    ::Common::OscAddress m_deviceAddress;
    std::vector<CardConfiguration> m_cardConfigurations;
};

} // namespace Core
} // namespace Kestrune
