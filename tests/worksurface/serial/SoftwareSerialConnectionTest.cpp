/*
 * Checks the serial link of a surface that is run in software, where a controller object takes the
 * place of the port. Messages written to a link wait as bytes until flush() hands them to the
 * controller frame by frame, marked with the section index. In the other direction the link
 * registers its receiver with the controller under that same index, and the auto-baud answer comes
 * back through it. Two links of one section therefore share one receiver slot. The factory chooses
 * between software and hardware links by the surface type in the settings.
 */
#include "worksurface/serial/HardwareSerialConnection.h"
#include "worksurface/serial/SerialConnectionFactory.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/serial/SoftwareSerialConnection.h"
#include "worksurface/update/UpdateMessage.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/support/LogCapture.h"
#include "tests/support/worksurface/FakeSettings.h"
#include "tests/support/worksurface/BytesReceiver.h"
#include "tests/support/worksurface/RecordingControllerConnection.h"

#include "worksurface/serial/ISerialDataReceiver.h"

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;

TEST(SoftwareSerialConnectionTest, FramesReachTheControlsAtFlushInWriteOrder)
{
    const auto controller = std::make_shared<RecordingControllerConnection>();
    SoftwareSerialConnection link(1, controller);
    EXPECT_FALSE(link.open());
    link.connect();
    EXPECT_TRUE(link.open());

    // messagesSent() already counts at the write, while the controller sees nothing before the
    // flush.
    link.write(SerialMessage(SerialMessageType::Led, 4, {255, 0}));
    link.write(SerialMessage(SerialMessageType::Status, 0));
    EXPECT_EQ(link.messagesSent(), 2u);
    EXPECT_TRUE(controller->take().isEmpty());
    link.flush();
    // The number before the colon is the section. The sum of the first frame wraps: 5 + 11 + 4 +
    // 255 + 0 is 275, which leaves 0x13.
    EXPECT_EQ(controller->take(), (QStringList{"1: 05 0b 04 ff 00 13", "1: 03 00 00 03"}));
    link.flush();
    EXPECT_TRUE(controller->take().isEmpty());

    link.disconnect();
    EXPECT_FALSE(link.open());
}

TEST(SoftwareSerialConnectionTest, AControlAnsweringWithinFlushFindsThePendingBytesTaken)
{
    const auto controller = std::make_shared<RecordingControllerConnection>();
    SoftwareSerialConnection link(0, controller);
    link.write(SerialMessage(SerialMessageType::Status, 0));
    int answers = 0;
    // Runs inside link.flush(). The outer flush has to take the pending bytes before it hands them
    // on; otherwise the inner flush would deliver the status frame a second time. The counter
    // stops the answering after the first frame, as the error frame comes through here too.
    controller->onHandle = [&](unsigned char, const SerialMessage&) {
        // The section connection writes and flushes again while handling the answer.
        if (++answers == 1) {
            link.write(SerialMessage(SerialMessageType::Error, 0));
            link.flush();
        }
    };
    link.flush();
    EXPECT_EQ(controller->take(), (QStringList{"0: 03 00 00 03", "0: 03 02 00 05"}));
}

TEST(SoftwareSerialConnectionTest, OnlyTheAutoBaudCheckIsAnsweredAndBadBytesAreReported)
{
    const auto controller = std::make_shared<RecordingControllerConnection>();
    SoftwareSerialConnection link(2, controller);
    SoftwareSerialConnection other(1, controller);
    BytesReceiver receiver;
    BytesReceiver otherReceiver;
    link.setSerialDataReceiver(&receiver);
    other.setSerialDataReceiver(&otherReceiver);

    // The answer arrives during the write, with no flush in between. The ping gets none, so the
    // receiver holds a single entry.
    link.write(UpdateMessage(UpdateMessageType::AutoBaud));
    link.write(UpdateMessage(UpdateMessageType::Ping));
    EXPECT_EQ(receiver.received, QStringList{"aa"});
    // Both links share the controller, but the answer goes to the receiver of section 2 alone.
    EXPECT_TRUE(otherReceiver.received.isEmpty());

    LogCapture log;
    // The 1024 zeros of a reset make no frame, as a length of 0 cannot even cover the header. They
    // are reported in one debug line, not one for each byte.
    link.write(SerialMessage::Reset());
    link.flush();
    const QStringList lines = log.messages(QtDebugMsg);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith("SW serial message connection for section: 2 received bad data: 00 00"));

    link.setSerialDataReceiver(nullptr);
    EXPECT_EQ(controller->receiver(2), nullptr);
}

TEST(SoftwareSerialConnectionTest, AnOldLinkLeavingRemovesOnlyItsOwnReceiver)
{
    // A second connect builds the new surface's links before the old ones go.
    const auto controller = std::make_shared<RecordingControllerConnection>();
    SoftwareSerialConnection oldLink(1, controller);
    SoftwareSerialConnection newLink(1, controller);
    BytesReceiver oldReceiver;
    BytesReceiver newReceiver;
    oldLink.setSerialDataReceiver(&oldReceiver);
    newLink.setSerialDataReceiver(&newReceiver);

    // The slot of section 1 already holds the newer receiver, so clearing through the old link
    // must leave it alone. Clearing by index alone would cut off the new surface.
    oldLink.setSerialDataReceiver(nullptr);
    EXPECT_EQ(controller->receiver(1), &newReceiver);
    newLink.setSerialDataReceiver(nullptr);
    EXPECT_EQ(controller->receiver(1), nullptr);
}

TEST(SerialConnectionFactoryTest, ASoftwareSurfaceGetsSoftwareLinksAndAHardwareOneItsPorts)
{
    const auto settings = std::make_shared<FakeSettings>();
    settings->portNames = QStringList{"/dev/ttymxc1", "/dev/ttymxc2"};
    SerialConnectionFactory factory(settings, std::make_shared<RecordingControllerConnection>());

    const auto hardware = factory.create(1, settings);
    EXPECT_TRUE(std::dynamic_pointer_cast<HardwareSerialConnection>(hardware));
    // The type is read at each create(), so the same factory returns another kind of link once the
    // shared settings change.
    settings->surfaceType = SurfaceType::Software;
    EXPECT_TRUE(std::dynamic_pointer_cast<SoftwareSerialConnection>(factory.create(1, settings)));
}
