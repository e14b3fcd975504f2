/*
 * Plays the section's side of the firmware update protocol against a SectionUpdater and checks
 * what it sends and reports. Bytes go in through processData(), and the listener records the
 * callbacks in order, so an expected list also fixes the order of state changes, packets and
 * errors. A run goes from auto-baud through ping, download and status request to the data packets,
 * and ends with a reset, after failures too. The settings object is shared with the updater and
 * its logger, so a test can change it after both have been built. Time moves only through the test
 * clock and explicit passes of the pool.
 */
#include "worksurface/logging/Logger.h"
#include "worksurface/tasks/TaskPool.h"
#include "worksurface/update/SectionUpdater.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/support/LogCapture.h"
#include "tests/support/worksurface/FakeSettings.h"
#include "tests/support/worksurface/FrameBytes.h"
#include "tests/support/worksurface/TestClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;
using namespace std::chrono_literals;
using FrameBytes::bytes;

namespace {

// Records "changed", "progress <n>", "deliver <bytes>" and "error <n>", in order.
class RecordingUpdaterListener : public ISectionUpdaterListener
{
public:
    void updatingChanged() override { calls << "changed"; }
    void updateProcessChanged(quint8 percent) override { calls << QStringLiteral("progress %1").arg(percent); }
    void deliverMessage(const UpdateMessage& message) override
    {
        // Three bytes are enough to tell packets apart in a list: size, checksum and type. Whole
        // packets are kept separately in packets, which take() does not clear.
        calls << "deliver " + QString::fromLatin1(message.serialize().left(3).toHex(' '));
        packets << message.serialize();
    }
    void updateError(UpdateError error) override { calls << QStringLiteral("error %1").arg(int(error)); }

    // Empties the list as it returns it, so an expectation covers just the calls since the
    // previous take().
    QStringList take()
    {
        QStringList taken = calls;
        calls.clear();
        return taken;
    }

    QStringList calls;
    QList<QByteArray> packets;
};

// Acknowledgements are single bytes without size or checksum.
const QByteArray Ack = bytes({0xCC});
const QByteArray Nak = bytes({0x33});

QByteArray status(quint8 type)
{
    // A packet without data has size 3, counting the size byte itself, and its checksum equals its
    // type because nothing else is summed.
    return bytes({3, type, type});
}

class SectionUpdaterTest : public ::testing::Test
{
protected:
    void writeImage(int size)
    {
        QFile file(directory.filePath("worksurface.bin"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The pattern repeats after 251 bytes, which does not line up with 64-byte packets, so the
        // packets of an image differ. The file is flushed and closed when the function returns,
        // before the updater reads it.
        QByteArray image(size, '\0');
        for (int i = 0; i < size; ++i)
            image[i] = static_cast<char>(i % 251);
        file.write(image);
        settings->binaryFileName = file.fileName();
    }
    // From auto-baud to the first packet after the ping.
    void startTransfer()
    {
        updater.startAutoUpdate(&listener);
        // The first acknowledgement answers the auto-baud and brings the ping, the second answers
        // the ping and brings the download packet. That packet is still unanswered when this
        // returns.
        updater.processData(Ack);
        updater.processData(Ack);
        listener.take();
    }

    TestClock clock;
    QTemporaryDir directory;
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
    std::shared_ptr<TaskPool> pool = std::make_shared<TaskPool>();
    LogCapture log;
    SectionUpdater updater{pool, settings, std::make_shared<Logger>(settings)};
    RecordingUpdaterListener listener;
};

} // namespace

TEST_F(SectionUpdaterTest, ASectionRunningItsFirmwareEndsTheCheckAtOnce)
{
    EXPECT_FALSE(updater.running());
    updater.startAutoUpdate(&listener);
    EXPECT_EQ(listener.take(), (QStringList{"changed", "deliver 55 55"}));
    EXPECT_TRUE(updater.running());

    // Noise while the line settles is skipped.
    updater.processData(bytes({0x12, 0x00, 0x05, 0xAA, 0xCC}));
    EXPECT_TRUE(log.contains(QtInfoMsg, "WS UPDATER: Received not in bootloader. Finished updating"));
    EXPECT_EQ(listener.take(), QStringList{"changed"});
    EXPECT_FALSE(updater.running());
    EXPECT_EQ(updater.state(), SectionUpdater::UpdateState::Idle);
}

TEST_F(SectionUpdaterTest, WritesTheImageIn64BytePacketsAndRestartsTheSection)
{
    writeImage(1000);
    updater.startAutoUpdate(&listener);
    updater.processData(Ack);
    EXPECT_TRUE(log.contains(QtInfoMsg, "WS UPDATER: Starting WS update"));
    EXPECT_TRUE(updater.updating());
    EXPECT_EQ(listener.take(), (QStringList{"changed", "deliver 55 55", "changed", "deliver 03 20 20"}));

    updater.processData(Ack);
    EXPECT_EQ(listener.take(), (QStringList{"deliver 0b 25 21", "progress 0"}));
    // The image size is rounded up to whole packets: 1000 bytes take 16 packets of 64, 1024 bytes
    // or 0x0400, sent high byte first. The checksum is 0x21 + 0x04 = 0x25.
    EXPECT_EQ(listener.packets.last().toHex(' '), "0b 25 21 00 00 00 00 00 00 04 00");

    updater.processData(Ack);
    EXPECT_EQ(listener.take(), QStringList{"deliver 03 23 23"});
    updater.processData(Ack);
    EXPECT_EQ(listener.take(), QStringList{"changed"});

    QList<QByteArray> data;
    QStringList progress;
    // One round per packet: a success status is acknowledged and answered with the next data
    // packet. The two acknowledgements that follow are for that packet and for the status request
    // after it, which leaves the updater waiting for the next status.
    for (int packet = 0; packet < 16; ++packet) {
        listener.packets.clear();
        updater.processData(status(0x40));
        ASSERT_EQ(listener.packets.size(), 2);
        EXPECT_EQ(listener.packets.at(0), Ack);
        data << listener.packets.at(1);
        for (const QString& call : listener.take())
            if (call.startsWith("progress"))
                progress << call;
        updater.processData(Ack);
        updater.processData(Ack);
        listener.take();
    }
    ASSERT_EQ(data.size(), 16);
    for (const QByteArray& packet : data) {
        // 64 data bytes behind the size, checksum and type bytes.
        ASSERT_EQ(packet.size(), 67);
        EXPECT_EQ(packet.left(1), bytes({67}));
        EXPECT_EQ(packet.at(2), char(0x24));
    }
    // 15 packets carry 960 bytes, so the last one holds the remaining 40 and is filled up with 24
    // bytes of FF. Its data starts at index 3, which puts image byte 999 at 3 + 39.
    EXPECT_EQ(data.last().right(24), QByteArray(24, char(0xFF)));
    EXPECT_EQ(data.last().at(3 + 39), char(999 % 251));
    // Percentages are cut to whole numbers: 64 of 1000 gives 6, and 960 gives 96. The last packet
    // reaches 1024 with its filling but is reported as 100.
    EXPECT_EQ(progress.first(), "progress 6");
    EXPECT_EQ(progress.at(14), "progress 96");
    EXPECT_EQ(progress.last(), "progress 100");
    EXPECT_TRUE(log.contains(QtDebugMsg, "WS UPDATER: Firmware file loaded."));
    EXPECT_TRUE(log.contains(QtDebugMsg, "WS UPDATER: Downloaded 64 of 1000 bytes (6%)."));

    // The last status: done, reset.
    updater.processData(status(0x40));
    EXPECT_EQ(listener.take(), (QStringList{"deliver cc", "changed", "changed", "deliver 03 25 25"}));
    EXPECT_FALSE(updater.updating());
    // After the reset the updater checks the section again through a pool task. At exactly 1000 ms
    // it is not due yet; 1 ms later the auto-baud goes out once more, and AA ends the check
    // because the section now runs its firmware.
    updater.processData(Ack);
    clock.advance(1000ms);
    pool->runPendingTasks();
    EXPECT_TRUE(listener.take().isEmpty());
    clock.advance(1ms);
    pool->runPendingTasks();
    EXPECT_TRUE(log.contains(QtDebugMsg, "WS UPDATER: Run auto updater task after timeout."));
    EXPECT_EQ(listener.take(), QStringList{"deliver 55 55"});
    updater.processData(bytes({0xAA}));
    EXPECT_FALSE(updater.running());
}

TEST_F(SectionUpdaterTest, NotAcknowledgedPacketsAreSentAgainFiveTimes)
{
    writeImage(10);
    startTransfer();
    // The download packet has been sent once already, so five refusals bring five repeats and the
    // sixth ends the update. The 10-byte image counts as one packet of 64, 0x40, which makes the
    // checksum 0x21 + 0x40 = 0x61.
    for (int i = 0; i < 5; ++i)
        updater.processData(Nak);
    EXPECT_EQ(listener.take(), QStringList(QList<QString>() << "deliver 0b 61 21" << "deliver 0b 61 21" << "deliver 0b 61 21" << "deliver 0b 61 21" << "deliver 0b 61 21"));
    updater.processData(Nak);
    EXPECT_TRUE(log.contains(QtCriticalMsg, "WS UPDATER: Update failed. Unable to send message after 5 retries"));
    EXPECT_EQ(listener.take(), (QStringList{"changed", "error 1", "changed", "changed", "deliver 03 25 25"}));
}

TEST_F(SectionUpdaterTest, AnErrorStatusAbortsTheUpdate)
{
    writeImage(10);
    startTransfer();
    // Both bytes arrive in one chunk and are handled in turn: one for the download packet, one for
    // the status request.
    updater.processData(Ack + Ack);
    listener.take();
    updater.processData(status(0x44));
    EXPECT_TRUE(log.contains(QtCriticalMsg, "WS UPDATER: Update aborted. Updater received error FlashFailure"));
    // The error status is itself acknowledged before the failure is reported.
    EXPECT_EQ(listener.take(), (QStringList{"deliver cc", "changed", "error 2", "changed", "changed", "deliver 03 25 25"}));
}

TEST_F(SectionUpdaterTest, AMissingImageEndsTheUpdateWithAReset)
{
    settings->binaryFileName = directory.filePath("missing.bin");
    updater.startAutoUpdate(&listener);
    listener.take();
    // The image is looked up when the auto-baud is acknowledged, so the update fails before a ping
    // is sent.
    updater.processData(Ack);
    EXPECT_TRUE(log.contains(QtWarningMsg, "WS UPDATER: Unable to update the worksurface from file: "
                                               + settings->binaryFileName + ". The file does not exist."));
    EXPECT_EQ(listener.take(), (QStringList{"changed", "error 0", "changed", "changed", "deliver 03 25 25"}));
    EXPECT_FALSE(updater.updating());
}

TEST_F(SectionUpdaterTest, AStatusWithABadChecksumLosesOnlyItsSizeByte)
{
    writeImage(10);
    startTransfer();
    updater.processData(Ack + Ack);
    listener.take();
    // Only the size byte goes: the checksum byte 00 is then skipped as filler and CC read
    // as an acknowledgement, which changes nothing while a status is awaited.
    updater.processData(bytes({3, 0x00, 0xCC}));
    EXPECT_TRUE(log.contains(QtWarningMsg, "WS UPDATER: Invalid checksum skipping byte."));
    EXPECT_TRUE(listener.take().isEmpty());
    EXPECT_TRUE(updater.running());

    // A packet that is not complete waits for its rest.
    listener.packets.clear();
    // The size byte announces three bytes, and only two are there. They are kept until the third
    // arrives in a later call.
    updater.processData(bytes({3, 0x40}));
    EXPECT_TRUE(listener.packets.isEmpty());
    updater.processData(bytes({0x40}));
    ASSERT_EQ(listener.packets.size(), 2);
    EXPECT_EQ(listener.packets.first(), Ack);
    EXPECT_EQ(listener.packets.last().size(), 67);
}

TEST_F(SectionUpdaterTest, DebugLinesFollowTheSettings)
{
    settings->debug = false;
    writeImage(10);
    // This passes the ping's acknowledgement, the step that the debug line below names. The info
    // line shows that the setting silences debug output alone.
    startTransfer();
    EXPECT_TRUE(log.contains(QtInfoMsg, "WS UPDATER: Starting WS update"));
    EXPECT_FALSE(log.contains(QtDebugMsg, "WS UPDATER: Ping acknowledged start firmware load."));
}
