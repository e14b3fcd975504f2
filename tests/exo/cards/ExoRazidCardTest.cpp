/*
 * Drives one RAZID card without hardware. Settings go in through its setters and reports as
 * hand-built messages, and the results are read from the frames it queues, the calls its listener
 * records and the log. The tests advance the clock by hand, so the status requests that follow a
 * setting can be checked to the millisecond. Queue, listener and log keep filling up within a
 * test, which is why they are drained or cleared between steps.
 */
#include "exo/cards/ExoRazidCard.h"

#include "tests/exo/cards/ExoCardRig.h"
#include "tests/support/RecordingExoRazidCardListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Quorvel::EXO;
using ::testing::Contains;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;
using std::chrono::milliseconds;

namespace {

constexpr std::uint32_t Address = 0xC0A80114; // 192.168.1.20
constexpr std::uint32_t Mask = 0xFFFFFF00;
constexpr std::uint32_t Gateway = 0xC0A80101;

std::string frame(int type, int device, std::initializer_list<std::uint8_t> data)
{
    return hex(exoFrame(type, device, data).serialize());
}

// Fifteen bytes: command, port, then address, mask and gateway with the most significant byte
// first, and last the DHCP flag (2 + 3 * 4 + 1). A size of 14 cuts off that flag and makes the
// report too short to be accepted.
ExoMessage networkReport(int device, int first, int port, int size = 15)
{
    std::vector<std::uint8_t> data = byteVector({first, port, 10, 0, 0, 5, 255, 0, 0, 0, 10, 0, 0, 1, 1});
    data.resize(size);
    return ExoMessage(static_cast<ExoMessageType>(96), static_cast<std::uint8_t>(device), data.data(), data.size());
}

class ExoRazidCardTest : public ::testing::Test
{
protected:
    // Members are initialized in the order they are declared, and the card's initializer reads
    // both the rig and the listener, so the card has to stay last.
    ExoCardRig rig;
    std::shared_ptr<RecordingExoRazidCardListener> listener = std::make_shared<RecordingExoRazidCardListener>();
    std::shared_ptr<ExoRazidCard> card = std::make_shared<ExoRazidCard>(2, "2021-01-01", listener, rig.settings,
                                                                        rig.queue, rig.slotLogger, ExoCardRig::Slot);

    // The card status requests of `pumps` pumps, `step` apart.
    int statusRequests(int pumps, milliseconds step)
    {
        // Pumps before it advances the clock, so the first pump runs at the current time. Frames
        // other than the status request are drained as well, but not counted.
        int requests = 0;
        for (int i = 0; i < pumps; ++i) {
            card->processEvents();
            // Length 3, type 0x26 (38), device 0 and no data; the last byte is the sum of those
            // before it, 0x03 + 0x26 = 0x29.
            for (const auto& f : rig.takePushed())
                requests += f == "03 26 00 29";
            rig.clock.advance(step);
        }
        return requests;
    }
};

} // namespace

TEST_F(ExoRazidCardTest, Settings)
{
    EXPECT_THAT(rig.queue->pushed, IsEmpty());
    card->setStaticNetworkSetup(Address, Mask, Gateway, false);
    // With DHCP on, the three addresses passed in are replaced by zeros, in the frame as well as
    // in the log.
    card->setStaticNetworkSetup(Address, Mask, Gateway, true);
    card->setExternalControlPorts(9000, 9001);
    card->writeCardDataToUsbLog();
    EXPECT_EQ(rig.takePushed(),
              (Strings{frame(96, 0, {1, 0, 0xC0, 0xA8, 1, 0x14, 0xFF, 0xFF, 0xFF, 0, 0xC0, 0xA8, 1, 1, 0}),
                       frame(96, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}),
                       frame(101, 2, {1, 0x28, 0x23, 0x29, 0x23}), frame(100, 0, {})}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Debug),
              (Strings{"Send RAZID static network configuration. \nIP address:   192.168.1.20\nNetmask:      "
                       "255.255.255.0\nGateway:      192.168.1.1\nDHCP enabled: false",
                       "Send RAZID static network configuration. \nIP address:   0.0.0.0\nNetmask:      "
                       "0.0.0.0\nGateway:      0.0.0.0\nDHCP enabled: true",
                       "Send RAZID port configuration. \nReceive port: 9000\nSend port:    9001"}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Info), Strings{"Writing RAZID log to USB..."});

    rig.logger->entries.clear();
    const std::string name(70, 'n');
    card->setDeviceName(name);
    const auto pushed = rig.queue->pushed.at(0);
    // The 70 characters are cut to 64 for the frame; the other 4 bytes are length, type, device
    // and checksum. The log still gets the whole name.
    EXPECT_EQ(pushed.size(), 64u + 4);
    EXPECT_EQ(static_cast<std::uint8_t>(pushed[2]), 2);
    EXPECT_EQ(rig.logger->texts(LogLevel::Debug), Strings{"Send RAZID device name: " + name});
}

TEST_F(ExoRazidCardTest, ASettingIsFollowedByStatusRequestsUntilConfirmed)
{
    EXPECT_EQ(statusRequests(3, milliseconds(2001)), 0);
    card->setExternalControlPorts(1, 2);
    rig.takePushed();
    // The first request goes out on the next pump without a wait. The one after it needs more than
    // 2000 ms, so 2000 is too early and 2001 is enough.
    card->processEvents();
    EXPECT_EQ(rig.takePushed(), Strings{"03 26 00 29"});
    EXPECT_THAT(rig.logger->texts(LogLevel::Debug), Contains("Request RAZID card info..."));
    rig.clock.advance(milliseconds(2000));
    card->processEvents();
    EXPECT_THAT(rig.queue->pushed, IsEmpty());
    rig.clock.advance(milliseconds(1));
    card->processEvents();
    EXPECT_EQ(rig.takePushed(), Strings{"03 26 00 29"});
    card->process(exoFrame(101, 1, {0, 1, 0, 2, 0}));
    EXPECT_EQ(statusRequests(3, milliseconds(2001)), 0);

    // Unconfirmed: ten requests at most.
    card->setStaticNetworkSetup(Address, Mask, Gateway, false);
    rig.takePushed();
    // The requests made for the ports above do not count against this setting, which gets its full
    // ten. Fifteen pumps leave room for an eleventh to show up.
    EXPECT_EQ(statusRequests(15, milliseconds(2001)), 10);
}

TEST_F(ExoRazidCardTest, WithBothSettingsPendingOnlyTheCountEndsThem)
{
    card->setStaticNetworkSetup(Address, Mask, Gateway, false);
    card->setExternalControlPorts(1, 2);
    rig.takePushed();
    // For a single setting, a report of type 96 or 101 ends the polling in the tests around this
    // one. With two pending, even both reports together do not, so the card goes on to its limit.
    card->process(networkReport(1, 2, 0));
    card->process(exoFrame(101, 1, {0, 1, 0, 2, 0}));
    EXPECT_EQ(statusRequests(15, milliseconds(2001)), 10);
}

TEST_F(ExoRazidCardTest, AnInvalidNetworkReportStillConfirmsTheSetup)
{
    card->setStaticNetworkSetup(Address, Mask, Gateway, false);
    rig.takePushed();
    // The size of 15 is right, so it is device 0 with command 1 that gets the report refused; the
    // accepted ones carry 1 and 2. Refusing it keeps the data from the listener but still ends the
    // polling.
    card->process(networkReport(0, 1, 0));
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning),
              Strings{"Received invalid RAZID network setup.\nDevice ID:    0\nCommand:      1\nMessage size: 15"});
    EXPECT_THAT(listener->calls, IsEmpty());
    EXPECT_EQ(statusRequests(3, milliseconds(2001)), 0);
}

TEST_F(ExoRazidCardTest, Reports)
{
    card->process(networkReport(1, 2, 0));
    card->process(networkReport(1, 2, 0));
    card->process(networkReport(1, 2, 1));
    card->process(networkReport(1, 2, 0, 14));
    card->process(ExoMessage(static_cast<ExoMessageType>(97), 1, std::string("SN-0042")));
    card->process(ExoMessage(static_cast<ExoMessageType>(98), 1, std::string("Stage left")));
    card->process(exoFrame(99, 1, {1, 4, 9}));
    card->process(exoFrame(99, 1, {1, 4}));
    // Result 7 reaches the listener as 3, while 1 passes unchanged; the log keeps the raw 7.
    card->process(exoFrame(100, 1, {7}));
    card->process(exoFrame(100, 1, {1}));
    card->process(exoFrame(101, 1, {9, 0x28, 0x23, 0x29, 0x23}));
    EXPECT_EQ(listener->calls,
              (Strings{"staticNetworkSetupChanged 0A000005 FF000000 0A000001 true",
                       "staticNetworkSetupChanged 0A000005 FF000000 0A000001 true",
                       "dynamicNetworkSetupChanged 0A000005 FF000000 0A000001", "serialNumberChanged SN-0042",
                       "deviceNameChanged Stage left", "versionChanged 1.4.9", "usbLogWriteResult 3",
                       "usbLogWriteResult 1", "externalControlPortsChanged 9000 9001"}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning),
              (Strings{"Received invalid RAZID network setup.\nDevice ID:    1\nCommand:      2\nMessage size: 14",
                       "Received RAZID version but no version info. Number of bytes: 2"}));
    EXPECT_THAT(rig.logger->texts(LogLevel::Info), Contains("RAZID USB log write result: 7"));
    EXPECT_THAT(rig.logger->texts(LogLevel::Debug),
                Contains("Received RAZID card fixed IP setup: \nIP address:   10.0.0.5\nSubnet mask:  "
                         "255.0.0.0\nGateway:      10.0.0.1\nDHCP enabled: 1"));

    rig.logger->entries.clear();
    // One byte short of two ports, so the message ends in the same warning as the unknown type
    // 102.
    card->process(exoFrame(101, 1, {9, 0x28, 0x23, 0x29}));
    card->process(exoFrame(102, 1, {}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning),
              (Strings{"Unable to handle received message with type: 101 Card type: 36",
                       "Unable to handle received message with type: 102 Card type: 36"}));
}
