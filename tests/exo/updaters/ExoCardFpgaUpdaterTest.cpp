/*
 * Plays the card's side of an FPGA download against the updater and checks the frames it writes,
 * its reports to the listener and its log texts. After start() the updater is driven from outside:
 * process() takes one answer and sends the next frame, and checkStatus() lets the clock end a
 * stalled download. The step of an answer says what it responds to, 0 the start frame, 1 a data
 * packet and 2 the closing checksum; its first data byte is the status. An image has to be given
 * before start().
 */
#include "exo/updaters/ExoCardFpgaUpdater.h"

#include "exo/ExoMessage.h"
#include "exo/updaters/FpgaUpdaterStatusReply.h"
#include "tests/exo/updaters/ExoUpdaterRig.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quorvel::EXO;
using namespace std::chrono_literals;

namespace {

ExoMessage answer(int step, std::initializer_list<std::uint8_t> data)
{
    return ExoMessage(ExoMessageType::UpdateFpga, static_cast<std::uint8_t>(step), data);
}

// The data packet frame the card expects for packet `number` of `image`.
std::string packet(const std::string& image, std::uint16_t number)
{
    // The number goes high byte first, so packet 258 starts with 01 02.
    std::string data{static_cast<char>(number >> 8), static_cast<char>(number & 0xFF)};
    // substr() stops at the end of the image, so packet 2 of 257 bytes gets the single byte at
    // offset 256. A number whose offset lies past the end throws.
    data += image.substr(std::size_t(number) * 128, 128);
    return hex(ExoMessage(ExoMessageType::UpdateFpga, 1, data).serialize());
}

// Members are public because the lambdas of the abort table reach them through a reference to this
// class, which protected access from a test's derived class would not allow. The updater is given
// a plain pointer to the listener; as a member here it is destroyed before the rig that owns the
// listener.
class ExoCardFpgaUpdaterTest : public ::testing::Test, public ExoUpdaterRig
{
public:
    ExoCardFpgaUpdaterTest()
    {
        updater = std::make_shared<ExoCardFpgaUpdater>(settings, connection, slotLogger, &listener,
                                                       ExoCardType::Dante6496);
    }

    void giveImage(std::size_t size) { ExoUpdaterRig::giveImage(ExoCardType::Dante6496, CardUpdateTarget::Fpga, size); }

    // Feeds one answer and returns the frames written in reply.
    std::vector<std::string> feed(const ExoMessage& message)
    {
        // Without this, frames from start() or an earlier answer would pass for replies to this
        // one.
        takeWrites();
        updater->process(message);
        return takeWrites();
    }

    std::vector<std::string> errors() const { return logger->texts(LogLevel::Error); }

    std::shared_ptr<ExoCardFpgaUpdater> updater;
};

} // namespace

TEST_F(ExoCardFpgaUpdaterTest, LoadsATwoPacketImage)
{
    giveImage(256);
    ASSERT_TRUE(updater->start());
    EXPECT_EQ(connection->writes.size(), 1u);
    EXPECT_EQ(hex(connection->writes[0]), hex(answer(0, {0x00, 0x02}).serialize()));
    EXPECT_EQ(logger->texts(LogLevel::Info),
              std::vector<std::string>{"FPGA UPDATER: Starting the FPGA update. Number of packets to download: 2"});

    EXPECT_EQ(feed(answer(0, {0})), std::vector<std::string>{packet(image->contents, 0)});
    EXPECT_EQ(feed(answer(1, {0, 0x00, 0x00})), std::vector<std::string>{packet(image->contents, 1)});
    // The checksum is the low 16 bits of the sum of the image bytes, high byte first. Here each
    // value from 0 to 255 occurs once, so the sum is 32640 and the frame carries 7F 80. A signed
    // char would subtract for bytes above 7F.
    unsigned sum = 0;
    for (unsigned char c : image->contents)
        sum += c;
    EXPECT_EQ(feed(answer(1, {0, 0x00, 0x01})),
              std::vector<std::string>{hex(answer(2, {std::uint8_t((sum >> 8) & 0xFF), std::uint8_t(sum & 0xFF)}).serialize())});

    // The updater's only owner lets it go inside the report.
    std::weak_ptr<ExoCardFpgaUpdater> watched = updater;
    listener.onReady = [this] { updater.reset(); };
    // A raw pointer and a weak one add no owner, so once the callback has called reset(), an
    // expired weak pointer proves that process() left no reference behind.
    ExoCardFpgaUpdater* running = updater.get();
    running->process(answer(2, {0}));
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"updatingStarted", "updateProcessChanged 0",
                                                        "updateProcessChanged 50", "updateProcessChanged 100",
                                                        "updatingFinished true", "exoCardReady"}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(ExoCardFpgaUpdaterTest, ALastShortPacketAndShortReads)
{
    giveImage(257);
    // At 50 bytes a read, a 128-byte packet needs three reads, 50 + 50 + 28; sending after the
    // first would give a short packet.
    image->maximumRead = 50;
    ASSERT_TRUE(updater->start());
    EXPECT_EQ(hex(connection->writes[0]), hex(answer(0, {0x00, 0x03}).serialize()));
    EXPECT_EQ(feed(answer(0, {0})), std::vector<std::string>{packet(image->contents, 0)});
    EXPECT_EQ(feed(answer(1, {0, 0, 0})), std::vector<std::string>{packet(image->contents, 1)});
    EXPECT_EQ(feed(answer(1, {0, 0, 1})), std::vector<std::string>{packet(image->contents, 2)});
    EXPECT_EQ(packet(image->contents, 2).size(), hex(answer(1, {0, 2, 0}).serialize()).size())
        << "the last packet carries one image byte";
    // Percentages round down: 1 of 3 gives 33 and 2 of 3 gives 66. There is no 100, as packet 2 is
    // still unacknowledged.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"updatingStarted", "updateProcessChanged 0",
                                                        "updateProcessChanged 33", "updateProcessChanged 66"}));
}

TEST_F(ExoCardFpgaUpdaterTest, StartRefusesMissingEmptyAndOversizedImages)
{
    EXPECT_FALSE(updater->start()) << "no image";

    giveImage(0);
    EXPECT_FALSE(updater->start()) << "an empty image has no packets";

    giveImage(1);
    // The claimed size stands in for 8 MB of contents. 65536 packets would wrap to 0 in the
    // two-byte count, and one byte more than 65535 full packets rounds up to the same number.
    image->claimedSize = std::int64_t(65536) * 128;
    EXPECT_FALSE(updater->start()) << "65536 packets do not fit the count";
    image->claimedSize = std::int64_t(65535) * 128 + 1;
    EXPECT_FALSE(updater->start());

    EXPECT_TRUE(connection->writes.empty());
    EXPECT_EQ(logger->texts(LogLevel::Error),
              (std::vector<std::string>{"FPGA UPDATER: Unable to start updating. The update file is empty.",
                                        "FPGA UPDATER: Unable to start updating. The update file is too large.",
                                        "FPGA UPDATER: Unable to start updating. The update file is too large."}));
    EXPECT_EQ(logger->entries.size(), 3u) << "a missing image is refused without a word";
    EXPECT_TRUE(listener.calls.empty());

    image->claimedSize = std::int64_t(65535) * 128;
    EXPECT_TRUE(updater->start());
    EXPECT_EQ(hex(connection->writes.at(0)), hex(answer(0, {0xFF, 0xFF}).serialize()));
}

TEST_F(ExoCardFpgaUpdaterTest, ErrorAnswersResendTheBufferedPacketFiveTimesThenAbort)
{
    giveImage(256);
    updater->start();
    EXPECT_EQ(feed(answer(0, {3})), std::vector<std::string>{hex(answer(1, {0, 0}).serialize())})
        << "an error to the start frame resends the empty packet";
    EXPECT_EQ(logger->texts(LogLevel::Warning).back(),
              "FPGA UPDATER: EXO card reported error: File Size\nTrying to resend the message with packet number: 0");

    // This success clears the error counted above, which leaves the full five resends for packet
    // 0; the sixth error aborts and writes nothing.
    feed(answer(0, {0}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(feed(answer(1, {2, 0, 0})), std::vector<std::string>{packet(image->contents, 0)}) << i;
    EXPECT_TRUE(feed(answer(1, {2, 0, 0})).empty());
    EXPECT_EQ(errors(), std::vector<std::string>{"FPGA UPDATER: Download aborted: Received error status from the card: "
                                                 "File Checksum In packet with number: 1"});
    EXPECT_EQ(std::vector<std::string>(listener.calls.end() - 3, listener.calls.end()),
              (std::vector<std::string>{"updateError 2", "updatingFinished false", "exoCardReady"}));
}

TEST_F(ExoCardFpgaUpdaterTest, ASuccessClearsTheErrorCountAndAMissingStatusIsUnknown)
{
    giveImage(512);
    updater->start();
    feed(answer(0, {}));
    EXPECT_EQ(logger->texts(LogLevel::Warning).back(),
              "FPGA UPDATER: EXO card reported error: Unknown\nTrying to resend the message with packet number: 0");
    // With the missing status above, these make five errors, the most tolerated in a row. If the
    // success that follows did not reset the count, the first of the next five errors would abort.
    for (int i = 0; i < 4; ++i)
        feed(answer(0, {1}));
    feed(answer(0, {0}));
    for (int i = 0; i < 5; ++i)
        feed(answer(1, {4, 0, 0}));
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(feed(answer(1, {0})), std::vector<std::string>{packet(image->contents, 1)})
        << "a short answer acknowledges packet 0";
}

TEST(FpgaUpdaterStatusReplyTest, Texts)
{
    // Both 5 and 200 read Unknown, so a status byte beyond 0 to 4 still gets a text.
    const std::vector<std::pair<int, std::string>> texts = {{0, "Success"},       {1, "Bad Length"},
                                                            {2, "File Checksum"}, {3, "File Size"},
                                                            {4, "Flash Verify"},  {5, "Unknown"},
                                                            {200, "Unknown"}};
    for (const auto& [value, text] : texts)
        EXPECT_EQ(ToString(static_cast<FpgaUpdaterStatusReply>(value)), text);
}

TEST_F(ExoCardFpgaUpdaterTest, AbortsOnWrongPacketNumberUnknownStepAndRepeatedChecksumErrors)
{
    // Each case starts with packet 0 sent and unanswered, which is why each reason ends in number
    // 1; act then supplies the answer that aborts.
    struct Case
    {
        const char* name;
        std::function<void(ExoCardFpgaUpdaterTest&)> act;
        std::string reason;
    };
    const Case cases[] = {
        {"wrong packet number",
         [](ExoCardFpgaUpdaterTest& t) { t.feed(answer(1, {0, 0, 5})); },
         "Invalid packet number in download packet response message. In packet with number: 1"},
        {"unknown step", [](ExoCardFpgaUpdaterTest& t) { t.feed(answer(3, {0})); },
         "Invalid updater message type. In packet with number: 1"},
        {"checksum errors",
         [](ExoCardFpgaUpdaterTest& t) {
             // ChecksumError frames are counted but draw no resend. The fifth aborts, one earlier
             // than with error statuses, where five are resent and the sixth aborts.
             for (int i = 0; i < 4; ++i)
                 EXPECT_TRUE(t.feed(ExoMessage(ExoMessageType::ChecksumError, 0, {})).empty());
             EXPECT_TRUE(t.errors().empty());
             t.feed(ExoMessage(ExoMessageType::ChecksumError, 0, {}));
         },
         "EXO card error. In packet with number: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExoCardFpgaUpdaterTest& t = *this;
        t.logger->entries.clear();
        t.listener.calls.clear();
        // The previous updater has aborted, so each case gets a fresh one. Logger and listener are
        // shared between cases and had to be cleared, or the comparisons would see old entries.
        t.updater = std::make_shared<ExoCardFpgaUpdater>(t.settings, t.connection, t.slotLogger, &t.listener,
                                                         ExoCardType::Dante6496);
        t.giveImage(256);
        t.updater->start();
        t.feed(answer(0, {0}));
        c.act(t);
        EXPECT_EQ(t.errors(), std::vector<std::string>{"FPGA UPDATER: Download aborted: " + c.reason});
        EXPECT_EQ(std::vector<std::string>(t.listener.calls.end() - 3, t.listener.calls.end()),
                  (std::vector<std::string>{"updateError 2", "updatingFinished false", "exoCardReady"}));
    }
}

TEST_F(ExoCardFpgaUpdaterTest, CheckStatusAbortsAfterFortySecondsWithoutAWrite)
{
    giveImage(256);
    updater->start();
    // Packet 0 goes out at 30 s and restarts the limit. Measured from start(), the check at 70 s
    // would already abort; measured from that write it stands at exactly 40 000 ms, which is still
    // allowed.
    clock.advance(30s);
    feed(answer(0, {0}));
    clock.advance(40000ms);
    updater->checkStatus();
    EXPECT_TRUE(listener.calls.back() == "updateProcessChanged 0");
    clock.advance(1ms);
    listener.onReady = [this] { updater.reset(); };
    ExoCardFpgaUpdater* running = updater.get();
    running->checkStatus();
    EXPECT_EQ(updater, nullptr);
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "FPGA UPDATER: Updater was unable to update the card. Aborting the update.",
                            "FPGA UPDATER: Download aborted: The message send timeout reached. In packet with number: 1"}));
    EXPECT_EQ(listener.calls.back(), "exoCardReady");
}

TEST_F(ExoCardFpgaUpdaterTest, OtherFramesAreIgnored)
{
    giveImage(256);
    updater->start();
    // The payload begins with 1, which in an update answer would be Bad Length and cause a resend,
    // so silence shows that the message type is checked first.
    EXPECT_TRUE(feed(ExoMessage(ExoMessageType::Status, 0, {1, 2})).empty());
    EXPECT_EQ(listener.calls, std::vector<std::string>{"updatingStarted"});
}
