#include "core/io/IODevice.h"
#include "core/io/Port.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Kestrune::Core;
using KestruneCore::IIODevice;
using KestruneCore::IODevice;

namespace {

std::shared_ptr<IIODevice> localDevice(unsigned short number)
{
    return std::make_shared<IODevice>(PortType::PortLocal, PortDeviceType::LocalIO, number, DeviceType::LocalIO,
                                      std::vector<std::shared_ptr<KestruneCore::ICard>>{});
}

TEST(PortTest, LocalPortKeepsItsIdentityAndDevicesInTheGivenOrder)
{
    const Port port(PortType::PortLocal, 1, QStringLiteral("Local I/O"), {localDevice(2), localDevice(0)});

    EXPECT_EQ(port.name(), "Local I/O");
    EXPECT_EQ(port.portType(), PortType::PortLocal);
    EXPECT_EQ(port.portNumber(), 1);
    EXPECT_EQ(port.portDeviceType(), PortDeviceType::LocalIO);
    ASSERT_EQ(port.count(), 2);
    EXPECT_EQ(port.deviceAt(0).lock()->deviceNumber(), 2);
    EXPECT_EQ(port.deviceAt(1).lock()->deviceNumber(), 0);
    EXPECT_TRUE(port.deviceAt(-1).expired());
    EXPECT_TRUE(port.deviceAt(2).expired());
}

} // namespace
