/*
 * Feeds rack reports to a card listener and checks the device list it keeps, together with the
 * effects on the port, the conformer and the log. The tests read that list as tuples through
 * racks() and compare it with the expected racks. While no rack is connected the list still holds
 * one device, a placeholder numbered 1 without cards. A connect or disconnect report leads to one
 * conform() call each, even if no rack leaves; an initialized report leads to none.
 */
#include "core/exo/ExoIODeviceFactory.h"
#include "core/exo/ExoV2424CardListener.h"
#include "tests/core/exo/ExoHardwareExpectations.h"
#include "tests/core/exo/ExoSlotFixture.h"

using namespace Kestrune::Core;
using Quorvel::EXO::V2424RackType;
using Lines = std::vector<std::string>;

namespace {

class ExoV2424CardListenerTest : public ExoSlotFixture
{
protected:
    // Rack id, device type and card type of each device, in order.
    std::vector<std::tuple<int, DeviceType, CardType>> racks() const
    {
        std::vector<std::tuple<int, DeviceType, CardType>> result;
        for (const auto& device : listener.hardware()) {
            EXPECT_EQ(device->portDeviceType(), PortDeviceType::V2424);
            // The first card stands for the whole device, and a device without cards reads as
            // Empty, which is how the placeholder is recognised.
            result.emplace_back(device->deviceNumber(), device->deviceType(),
                                device->cards().empty() ? CardType::Empty : device->cards().front()->cardType());
        }
        return result;
    }

    // Built after the fixture base, so the state, port and factory it is given already exist, and
    // destroyed before the conformer it points to.
    ExoV2424CardListener listener{1, state, port, hardwareFactory, &conformer};
};

using Rack = std::tuple<int, DeviceType, CardType>;
const Rack Placeholder{1, DeviceType::V2424, CardType::Empty};

} // namespace

TEST_F(ExoV2424CardListenerTest, StartsWithThePlaceholder)
{
    expectOneDevice(listener, {PortDeviceType::V2424, DeviceType::V2424, 0, 0});
    EXPECT_TRUE(conformer.calls.empty());
}

TEST_F(ExoV2424CardListenerTest, FirstRackReplacesThePlaceholderAlsoInThePort)
{
    // The port gets its own device number 1 first. The count of 1 makes the later 0 a real removal
    // rather than an empty start.
    port->addIoDevice(ExoIODeviceFactory().createExoDevice(PortDeviceType::V2424, 1, DeviceType::V2424));
    ASSERT_EQ(port->count(), 1);

    listener.rackConnected(3, V2424RackType::K7Stage);

    EXPECT_EQ(racks(), std::vector<Rack>{Rack(3, DeviceType::K7StageRack, CardType::K7RackCard)});
    EXPECT_EQ(port->count(), 0) << "the port drops the placeholder it built";
    EXPECT_EQ(conformer.takeCalls(), Lines{"conform()"});

    const auto& card = listener.hardware().front()->cards().front();
    EXPECT_EQ(card->cardNumber(), 0);
    EXPECT_EQ(socketCounts(*card), std::make_pair(16, 8));
    EXPECT_EQ(card->sockets().front()->socketHardwareId(), 48u) << "numbered from the rack id times 16";
}

TEST_F(ExoV2424CardListenerTest, RacksComeAndGoByTheirId)
{
    listener.rackConnected(3, V2424RackType::K7Stage);
    listener.rackConnected(3, V2424RackType::K7Stage);
    EXPECT_EQ(racks().size(), 1u) << "a rack reported again is replaced";

    listener.rackConnected(4, V2424RackType::K8Wall);
    listener.rackConnected(5, V2424RackType::K8WallLcd);
    EXPECT_EQ(racks(), (std::vector<Rack>{Rack(3, DeviceType::K7StageRack, CardType::K7RackCard),
                                          Rack(4, DeviceType::K8WallRack, CardType::K8RackCard),
                                          Rack(5, DeviceType::K8WallLcdRack, CardType::K8RackCard)}));
    EXPECT_EQ(socketCounts(*listener.hardware()[1]->cards().front()), std::make_pair(16, 4));

    // An unknown type counts as the rack leaving.
    listener.rackConnected(5, V2424RackType(3));
    listener.rackDisconnected(4);
    EXPECT_EQ(racks(), std::vector<Rack>{Rack(3, DeviceType::K7StageRack, CardType::K7RackCard)});
    listener.rackDisconnected(9);
    listener.rackDisconnected(3);
    EXPECT_EQ(racks(), std::vector<Rack>{Placeholder});
    // Eight reports give eight calls: five connects, counting the repeated rack 3 and the unknown
    // type, and three disconnects, counting rack 9, which was never connected.
    EXPECT_EQ(conformer.takeCalls(), Lines(8, "conform()"));
}

TEST_F(ExoV2424CardListenerTest, RackOneTakesThePlaceholdersNumber)
{
    // This rack has the same number as the placeholder, so only the device type and card type tell
    // the two apart.
    listener.rackConnected(1, V2424RackType::K8Wall);
    EXPECT_EQ(racks(), std::vector<Rack>{Rack(1, DeviceType::K8WallRack, CardType::K8RackCard)});
    listener.rackConnected(1, V2424RackType(7));
    EXPECT_EQ(racks(), std::vector<Rack>{Placeholder});
}

TEST_F(ExoV2424CardListenerTest, InitializedRackIsOnlyLogged)
{
    listener.rackInitialized(7);
    EXPECT_EQ(takeLines(), Lines{"V2424 Rack with ID 7 initialized and ready..."});
    EXPECT_EQ(racks(), std::vector<Rack>{Placeholder});
    EXPECT_TRUE(conformer.calls.empty());
}
