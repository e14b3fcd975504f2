/*
 * Runs the serial connection against a pseudo-terminal: the link opens the slave side as its port,
 * while the test plays the section, reading what the link wrote and sending bytes back. Serial
 * messages wait in the link until flush(), update messages leave without it, and incoming bytes
 * reach the receiver while the Qt event loop runs. The last test needs no terminal: it opens a
 * port that does not exist and looks at the log.
 */
#include "worksurface/serial/HardwareSerialConnection.h"
#include "worksurface/serial/ISerialDataReceiver.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/update/UpdateMessage.h"

#include "tests/support/LogCapture.h"
#include "tests/support/worksurface/PtyPair.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <termios.h>

using namespace Kestrune::Worksurface;

namespace {

// Appends each piece it is given, because a serial read can end in the middle of a frame.
class BytesReceiver : public ISerialDataReceiver
{
public:
    void handleData(const QByteArray& data) override { received += data; }
    QByteArray received;
};

class HardwareSerialConnectionTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp() keeps gtest from running the test body, so the tests can rely on
    // a valid pair.
    void SetUp() override { ASSERT_TRUE(pty.valid()); }

    PtyPair pty;
};

} // namespace

TEST_F(HardwareSerialConnectionTest, OpensThePortWithTheSectionsLineSettings)
{
    HardwareSerialConnection link(0, pty.slavePath());
    link.connect();
    ASSERT_TRUE(link.open());

    termios settings{};
    ASSERT_EQ(tcgetattr(pty.slave(), &settings), 0);
    EXPECT_EQ(cfgetispeed(&settings), speed_t(B115200));
    EXPECT_EQ(cfgetospeed(&settings), speed_t(B115200));
    // CSIZE is a mask of several bits and has to be compared as a whole; the flags after it are
    // single bits. Together they mean 8 data bits, no parity, one stop bit and no hardware flow
    // control.
    EXPECT_EQ(settings.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(settings.c_cflag & PARENB);
    EXPECT_FALSE(settings.c_cflag & CSTOPB);
    EXPECT_FALSE(settings.c_cflag & CRTSCTS);

    link.disconnect();
    EXPECT_FALSE(link.open());
}

TEST_F(HardwareSerialConnectionTest, FramesLeaveAtFlushPacketsAtOnceAndBytesReachTheReceiver)
{
    HardwareSerialConnection link(1, pty.slavePath());
    BytesReceiver receiver;
    link.setSerialDataReceiver(&receiver);
    link.connect();
    ASSERT_TRUE(link.open());

    link.write(SerialMessage(SerialMessageType::Status, 0));
    // On the wire this is 05 0b 04 ff 00 13: the length 5 counts itself, type, device and two
    // payload bytes, and the sum 5 + 11 + 4 + 255 + 0 = 275 keeps only its low byte, 0x13.
    link.write(SerialMessage(SerialMessageType::Led, 4, {255, 0}));
    EXPECT_EQ(link.messagesSent(), 2u);
    EXPECT_TRUE(pty.readFromSlave(1, 100).isEmpty());
    // A second connect changes nothing and keeps what waits.
    link.connect();
    link.flush();
    EXPECT_EQ(pty.readFromSlave(9).toHex(' '), "03 00 00 03 05 0b 04 ff 00 13");

    link.write(UpdateMessage(UpdateMessageType::AutoBaud));
    EXPECT_EQ(pty.readFromSlave(2).toHex(' '), "55 55");

    pty.writeToSlave(QByteArray::fromHex("cc0400000004"));
    QElapsedTimer timer;
    timer.start();
    // The port hands over its data through the event loop, so the loop must be run by hand. The 2
    // s limit turns missing bytes into a failed comparison instead of a hang.
    while (receiver.received.size() < 6 && timer.elapsed() < 2000) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    EXPECT_EQ(receiver.received.toHex(), "cc0400000004");
}

TEST(HardwareSerialConnectionOpenTest, AMissingPortIsReportedAndItsBytesDropped)
{
    LogCapture log;
    HardwareSerialConnection link(2, "/dev/mixdesk-no-such-port");
    link.connect();
    EXPECT_FALSE(link.open());
    const QStringList critical = log.messages(QtCriticalMsg);
    ASSERT_EQ(critical.size(), 2);
    EXPECT_TRUE(critical.at(0).startsWith("Unable to open WS section 2"));
    EXPECT_TRUE(critical.at(0).contains("/dev/mixdesk-no-such-port"));
    EXPECT_EQ(critical.at(1), "Error was: QSerialPort::DeviceNotFoundError");
    EXPECT_TRUE(log.contains(QtDebugMsg, "Unable to open connection to WS section 2  Connection name: "
                                         "/dev/mixdesk-no-such-port The device was not found."));

    // Cleared so that the last check sees only what writing to the unopened port logs.
    log.clear();
    link.write(SerialMessage(SerialMessageType::Status, 0));
    link.write(UpdateMessage(UpdateMessageType::AutoBaud));
    link.flush();
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
}
