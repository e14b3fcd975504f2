/*
 * Checks how a headphone controller spreads one level over its registered sockets and reads it
 * back. The fixture creates two receiver sockets but registers neither, so each test decides what
 * the controller holds and in which order. A level goes out to the sockets 10 dB lower, and a read
 * takes the first socket's trim and adds the 10 dB again. Trim changes of the sockets come back
 * through the controller's own signal, which the spies count.
 */
#include "core/console/HeadphoneController.h"

#include "tests/support/TestSockets.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Kestrune::SocketType;
using KestruneCore::HeadphoneController;
using KestruneCore::IReceiverSocket;
using KestruneCore::ReceiverSocket;

namespace {

class HeadphoneControllerTest : public ::testing::Test
{
protected:
    std::shared_ptr<ReceiverSocket> headphone(const QString& name, unsigned int hardwareId)
    {
        return sockets.receiver(name, hardwareId, static_cast<unsigned short>(hardwareId + 1),
                                SocketType::HeadphoneOutput);
    }

    TestSockets sockets;
    HeadphoneController controller;
    // Members are initialised in the order they are declared, and headphone() uses `sockets`, so
    // both handles must stay below it.
    std::shared_ptr<ReceiverSocket> left = headphone("HL", 0);
    std::shared_ptr<ReceiverSocket> right = headphone("HR", 1);
};

TEST_F(HeadphoneControllerTest, WithoutSocketsTheLevelIsZeroAndSettingItDoesNothing)
{
    QSignalSpy changes(&controller, &KestruneCore::HeadphoneControllerSignals::trimChanged);
    controller.setHeadphoneTrim(5.0f);
    EXPECT_FLOAT_EQ(controller.headphoneTrim(), 0.0f);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(controller.headphoneControllerSignals(), &controller);
}

TEST_F(HeadphoneControllerTest, TheLevelSetsEverySocketTenDecibelsLowerAndReadsBackFromTheFirst)
{
    controller.registerSockets({left, right});
    QSignalSpy changes(controller.headphoneControllerSignals(), &KestruneCore::HeadphoneControllerSignals::trimChanged);

    controller.setHeadphoneTrim(0.0f);

    EXPECT_FLOAT_EQ(left->trim(), -10.0f);
    EXPECT_FLOAT_EQ(right->trim(), -10.0f);
    EXPECT_FLOAT_EQ(controller.headphoneTrim(), 0.0f);
    // Each socket reports its own trim, as it stored it.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_FLOAT_EQ(changes.at(0).at(0).toFloat(), -10.0f);
    EXPECT_FLOAT_EQ(changes.at(1).at(0).toFloat(), -10.0f);
}

TEST_F(HeadphoneControllerTest, TheLevelReadBackFollowsTheSocketLimits)
{
    controller.registerSockets({left});
    const struct
    {
        // The limits are those of the socket's trim, seen through the 10 dB offset. Setting 30
        // asks for a trim of 20, the socket stops at 10, and 20 is read back. Setting -200 asks
        // for -210, the socket stops at -150, and -140 is read back.
        float set;
        float readBack;
    } cases[] = {{30.0f, 20.0f}, {20.0f, 20.0f}, {-12.5f, -12.5f}, {-200.0f, -140.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        controller.setHeadphoneTrim(c.set);
        EXPECT_FLOAT_EQ(controller.headphoneTrim(), c.readBack);
    }
}

TEST_F(HeadphoneControllerTest, TheFirstRegisteredSocketGivesTheLevel)
{
    controller.registerSockets({left});
    controller.registerSockets({right});
    // The trims differ so that the source of the level shows: left gives -4 + 10 = 6, while right
    // would give -20.
    left->setTrim(-4.0f);
    right->setTrim(-30.0f);
    EXPECT_FLOAT_EQ(controller.headphoneTrim(), 6.0f);
}

TEST_F(HeadphoneControllerTest, NullAndRepeatedSocketsAreHeldAndConnectedOnce)
{
    controller.registerSockets({left, nullptr, left});
    controller.registerSockets({left, right});
    QSignalSpy changes(&controller, &KestruneCore::HeadphoneControllerSignals::trimChanged);

    left->setTrim(-3.0f);
    EXPECT_EQ(changes.count(), 1);

    // Both sockets are held once each: a level reaches each of them once.
    QSignalSpy leftChanges(left.get(), &IReceiverSocket::trimChanged);
    QSignalSpy rightChanges(right.get(), &IReceiverSocket::trimChanged);
    // Both trims move to -8, so the controller's count goes from 1 to 3. A socket connected twice
    // would push it higher.
    controller.setHeadphoneTrim(2.0f);
    EXPECT_EQ(leftChanges.count(), 1);
    EXPECT_EQ(rightChanges.count(), 1);
    EXPECT_EQ(changes.count(), 3);
}

} // namespace
