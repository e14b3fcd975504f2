/*
 * Runs the micro-controller updater one pass at a time: bytes from the card go in, the clock
 * moves, run() reacts, and the tests compare what was written, reported and logged. Two modes lead
 * into the same download: a requested update starts by itself after a delay, while watch mode
 * sends auto-baud until an answer shows a boot loader or running firmware. The download goes Ping,
 * Download, GetStatus, then blocks, each followed by another GetStatus, and each step waits for
 * its ACK. Success, too many NAKs, an error status or a stall end it with a Reset.
 */
#include "exo/updaters/ExoCardTivaUpdater.h"

#include "tests/exo/updaters/ExoUpdaterRig.h"

#include <gtest/gtest.h>

using namespace Quorvel::EXO;
using namespace std::chrono_literals;

namespace {

// Answers with a zero byte are built with exoBytes instead, because a string made from a literal
// ends at the first zero.
const std::string Ack = "\xCC";

class ExoCardTivaUpdaterTest : public ::testing::Test, public ExoUpdaterRig
{
protected:
    // Each test picks the mode, so the updater is made here and not in a constructor; a second
    // call replaces it.
    void make(bool updateRequested)
    {
        updater = std::make_shared<ExoCardTivaUpdater>(settings, connection, slotLogger, &listener, ExoCardType::Madi,
                                                       updateRequested);
    }

    void giveImage(std::size_t size) { ExoUpdaterRig::giveImage(ExoCardType::Madi, CardUpdateTarget::Tiva, size); }

    // Feeds what the card answers, runs one pass and returns what the updater wrote in it.
    std::vector<std::string> pass(const std::string& answer = {})
    {
        // The default empty answer gives a pass driven by the clock and by bytes left from earlier
        // passes.
        connection->receive(answer);
        takeWrites();
        updater->run();
        return takeWrites();
    }

    // A requested update up to the Download, which is then waiting for its ACK.
    void startRequestedUpdate()
    {
        // Needs giveImage() first, or the update fails at once. The start delay of 500 ms must be
        // exceeded, hence 501; the first pass then sends Ping, and its ACK brings the Download.
        make(true);
        clock.advance(501ms);
        pass();
        pass(Ack);
    }

    std::shared_ptr<ExoCardTivaUpdater> updater;
};

} // namespace

TEST_F(ExoCardTivaUpdaterTest, WatchModeOffersAutoBaudEveryTwoSecondsAndNeverTimesOut)
{
    make(false);
    EXPECT_EQ(pass(), std::vector<std::string>{"55 55"}) << "the last auto-baud counts as long ago";
    clock.advance(2000ms);
    EXPECT_TRUE(pass().empty());
    clock.advance(1ms);
    EXPECT_EQ(pass(), std::vector<std::string>{"55 55"});
    EXPECT_TRUE(logged(LogLevel::Debug, "TIVA UPDATER: Send auto baud."));

    // 100 rounds of 2001 ms come to about 200 s, well past the 90 s without progress that fail a
    // running update.
    for (int i = 0; i < 100; ++i) {
        clock.advance(2001ms);
        pass();
    }
    EXPECT_TRUE(listener.calls.empty()) << "each auto-baud is a write, so no timeout";
}

TEST_F(ExoCardTivaUpdaterTest, RunningFirmwareAnswerEndsTheWatchAndTheListenerMayDropTheUpdater)
{
    make(false);
    pass();
    // The updater's only owner lets it go inside the report; the rest of the pass must
    // not touch it (the trailing ACK stays unread).
    std::weak_ptr<ExoCardTivaUpdater> watched = updater;
    listener.onReady = [this] { updater.reset(); };
    // The leading zero is skipped; AA is the answer of running firmware.
    connection->receive(exoBytes({0x00, 0xAA, 0xCC}));
    ExoCardTivaUpdater* running = updater.get();
    running->run();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(listener.calls, std::vector<std::string>{"exoCardReady"});
    EXPECT_EQ(logger->texts(LogLevel::Debug).back(), "TIVA UPDATER: EXO card ready");
}

TEST_F(ExoCardTivaUpdaterTest, RunningFirmwareAnswerEndsEvenAnUpdateInTheMiddleOfADownload)
{
    giveImage(100);
    startRequestedUpdate();
    // The two ACKs cover Download and GetStatus, and the success status then releases the first
    // block.
    pass(Ack);
    pass(Ack);
    pass(exoBytes({0x03, 0x40, 0x40})); // the first block is on its way
    EXPECT_TRUE(pass(exoBytes({0xAA, 0xCC})).empty()) << "nothing after the card's answer is read";
    EXPECT_EQ(listener.calls.back(), "exoCardReady");
    EXPECT_EQ(logger->texts(LogLevel::Debug).back(), "TIVA UPDATER: EXO card ready");
}

TEST_F(ExoCardTivaUpdaterTest, RequestedUpdateWithoutImageFailsAndResets)
{
    make(true);
    clock.advance(500ms);
    EXPECT_TRUE(pass().empty());
    clock.advance(1ms);
    EXPECT_EQ(pass(), std::vector<std::string>{"03 25 25"});
    // No updatingStarted comes before the failure, because the image is checked before the update
    // counts as started.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"updateError 0", "updatingFinished false"}));
    EXPECT_TRUE(logged(LogLevel::Info, "TIVA UPDATER: Starting requested update."));
    EXPECT_TRUE(logged(LogLevel::Error, "TIVA UPDATER: Unable to start updating. No update file found."));
    EXPECT_TRUE(logged(LogLevel::Debug, "TIVA UPDATER: Updating failed. Resetting the micro-controller."));
}

TEST_F(ExoCardTivaUpdaterTest, AnEmptyImageIsRefusedBeforeAnyOfItIsAnnounced)
{
    // Requested, and found by the watch with the card waiting in its boot loader.
    for (const bool requested : {true, false}) {
        SCOPED_TRACE(requested ? "requested update" : "watch mode");
        listener.calls.clear();
        logger->entries.clear();
        giveImage(0);
        make(requested);
        if (requested) {
            clock.advance(501ms);
            EXPECT_EQ(pass(), std::vector<std::string>{"03 25 25"}) << "no Ping, only the reset";
        } else {
            // The auto-baud must go out first; the ACK that follows then means a waiting boot
            // loader and starts the update.
            pass();
            EXPECT_EQ(pass(Ack), std::vector<std::string>{"03 25 25"}) << "no Ping, only the reset";
        }
        EXPECT_EQ(listener.calls, (std::vector<std::string>{"updateError 0", "updatingFinished false"}));
        EXPECT_TRUE(logged(LogLevel::Error, "TIVA UPDATER: Unable to start updating. The update file is empty."));
    }
}

TEST_F(ExoCardTivaUpdaterTest, LoadsAHundredByteImageInTwoPaddedBlocks)
{
    giveImage(100);
    make(true);
    clock.advance(501ms);
    EXPECT_EQ(pass(), (std::vector<std::string>{"03 20 20", "03 20 20"})) << "the first Ping goes twice";
    EXPECT_TRUE(logged(LogLevel::Info, "TIVA UPDATER: Starting EXO TIVA update"));

    // 0B is the packet's whole length, 11 bytes, and A1 the checksum 21 + 80. The last four bytes
    // announce 0x80 = 128 bytes, the 100 image bytes rounded up to two blocks of 64. The zero
    // before the ACK is skipped.
    EXPECT_EQ(pass(exoBytes({0x00, 0xCC})), std::vector<std::string>{"0B A1 21 00 00 00 00 00 00 00 80"});
    EXPECT_EQ(pass(Ack), std::vector<std::string>{"03 23 23"});
    // This ACK covers the request alone; the status comes as a packet of its own, so the updater
    // waits.
    EXPECT_TRUE(pass(Ack).empty());

    auto first = pass(exoBytes({0x03, 0x40, 0x40}));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], "CC");
    const std::string block1 = image->contents.substr(0, 64);
    EXPECT_EQ(first[1], hex(TivaUpdateMessage(reinterpret_cast<const std::uint8_t*>(block1.data())).serialize()));

    EXPECT_EQ(pass(Ack), std::vector<std::string>{"03 23 23"});
    pass(Ack);
    auto second = pass(exoBytes({0x03, 0x40, 0x40}));
    ASSERT_EQ(second.size(), 2u);
    // The last 36 bytes are filled up with 28 of FF, as a block has a fixed size of 64.
    const std::string block2 = image->contents.substr(64) + std::string(28, '\xFF');
    EXPECT_EQ(second[1], hex(TivaUpdateMessage(reinterpret_cast<const std::uint8_t*>(block2.data())).serialize()));

    pass(Ack);
    pass(Ack);
    EXPECT_EQ(pass(exoBytes({0x03, 0x40, 0x40})), (std::vector<std::string>{"CC", "03 25 25"}));
    // Progress counts image bytes without the padding: 64 of 100, then 100 and not 128.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"updatingStarted", "updateProcessChanged 0",
                                                        "updateProcessChanged 64", "updateProcessChanged 100",
                                                        "updatingFinished true"}));
    EXPECT_TRUE(logged(LogLevel::Debug, "TIVA UPDATER: Downloaded 64 of 100 bytes (64%)"));

    // The card restarts: a second later the boot loader is probed again, and the new
    // firmware answers.
    EXPECT_TRUE(pass(Ack).empty());
    // 1000 ms is not yet enough; the probe goes out once it is exceeded, and exoCardReady waits
    // for the firmware's AA.
    clock.advance(1000ms);
    EXPECT_TRUE(pass().empty());
    clock.advance(1ms);
    EXPECT_EQ(pass(), std::vector<std::string>{"55 55"});
    EXPECT_TRUE(logged(LogLevel::Debug, "TIVA UPDATER: Setting state to boot loader."));
    pass("\xAA");
    EXPECT_EQ(listener.calls.back(), "exoCardReady");
}

TEST_F(ExoCardTivaUpdaterTest, ShortReadsStillFillEachBlock)
{
    giveImage(100);
    // A block of 64 bytes takes seven reads of at most 10. Padding after a single short read would
    // put FF in the middle of the image.
    image->maximumRead = 10;
    startRequestedUpdate();
    pass(Ack);
    pass(Ack);
    auto first = pass(exoBytes({0x03, 0x40, 0x40}));
    const std::string block1 = image->contents.substr(0, 64);
    EXPECT_EQ(first.at(1), hex(TivaUpdateMessage(reinterpret_cast<const std::uint8_t*>(block1.data())).serialize()));
    EXPECT_EQ(listener.calls.back(), "updateProcessChanged 64");
}

TEST_F(ExoCardTivaUpdaterTest, NakIsAnsweredByResendsUntilTheRetriesRunOut)
{
    giveImage(100);
    startRequestedUpdate();
    const std::string download = "0B A1 21 00 00 00 00 00 00 00 80";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pass("\x33"), std::vector<std::string>{download}) << i;
    EXPECT_EQ(pass("\x33"), std::vector<std::string>{"03 25 25"});
    EXPECT_TRUE(logged(LogLevel::Error, "TIVA UPDATER: Updating failed after 5 retries."));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"updatingStarted", "updateProcessChanged 0", "updateError 1",
                                                        "updatingFinished false"}));
}

TEST_F(ExoCardTivaUpdaterTest, AnAckBetweenNaksStartsTheCountAgain)
{
    giveImage(100);
    startRequestedUpdate();
    // This uses up all five retries. Without a fresh count after the ACK, the first NAK to
    // GetStatus would end the update.
    for (int i = 0; i < 5; ++i)
        pass("\x33");
    pass(Ack); // Download acknowledged, GetStatus sent
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pass("\x33"), std::vector<std::string>{"03 23 23"});
}

TEST_F(ExoCardTivaUpdaterTest, AnErrorStatusEndsTheUpdate)
{
    giveImage(100);
    startRequestedUpdate();
    pass(Ack);
    pass(Ack);
    // The status is UnknownCommand, but the packet itself has a valid checksum, so it still gets
    // its CC before the reset.
    EXPECT_EQ(pass(exoBytes({0x03, 0x41, 0x41})), (std::vector<std::string>{"CC", "03 25 25"}));
    EXPECT_TRUE(logged(LogLevel::Error, "TIVA UPDATER: Update failed. Updater received error: UnknownCommand"));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"updatingStarted", "updateProcessChanged 0", "updateError 2",
                                                        "updatingFinished false"}));
}

TEST_F(ExoCardTivaUpdaterTest, APacketWithABadChecksumIsSkippedAndItsBytesGivenUpAfterHalfASecond)
{
    giveImage(100);
    startRequestedUpdate();
    pass(Ack); // GetStatus is waiting for its ACK
    // Size 3 and kind 40 call for checksum 40, but 41 arrives. The 03 is dropped, and 41 then
    // reads as a size of 65 bytes, far more than have come.
    EXPECT_TRUE(pass(exoBytes({0x03, 0x41, 0x40})).empty()) << "no ACK";
    EXPECT_EQ(logger->texts(LogLevel::Warning),
              (std::vector<std::string>{"TIVA UPDATER: Invalid checksum skipping byte.",
                                        "TIVA UPDATER: Skipping invalid data byte:3"}));

    // 41 waits as the size byte of a packet; an ACK now is taken as part of it.
    clock.advance(499ms);
    pass(Ack);
    EXPECT_FALSE(logged(LogLevel::Debug, "TIVA UPDATER: Status message acknowledged. Waiting status reply."));
    // This wait ends at 500 ms itself, not past it, and the ACK added at 499 ms does not extend
    // it.
    clock.advance(1ms);
    pass(); // 41 is dropped; 40 waits in its turn with the ACK behind it
    clock.advance(500ms);
    pass(); // 40 is dropped, the ACK is read
    EXPECT_TRUE(logged(LogLevel::Debug, "TIVA UPDATER: Status message acknowledged. Waiting status reply."));
}

TEST_F(ExoCardTivaUpdaterTest, SixUnexpectedAnswersToAutoBaudAbort)
{
    make(false);
    pass();
    // One pass counts as one failure however many bytes it brought, since the rest of the buffer
    // is cleared; counted by byte, the ten here would abort too early.
    for (int i = 0; i < 5; ++i)
        pass("\x10\x11");
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(logger->texts(LogLevel::Warning).front(),
              "TIVA UPDATER: Last sent message was auto baud. Skipping byte: 16 and clearing the buffer.");

    listener.onAborted = [this] { updater.reset(); };
    connection->receive("\x10");
    ExoCardTivaUpdater* running = updater.get();
    running->run();
    EXPECT_EQ(updater, nullptr);
    EXPECT_EQ(logger->texts(LogLevel::Warning).back(),
              "TIVA UPDATER: Too many failures on receiving acknowledge to auto baud. Aborting update");
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"updateError 3", "updaterAborted"}));
}

TEST_F(ExoCardTivaUpdaterTest, ProgressTimeoutFailsTheUpdateAndAnUnansweredResetAborts)
{
    giveImage(100);
    startRequestedUpdate();
    // The limit must be exceeded, so 90 000 ms passes quietly and one more fails the update and
    // sends a Reset. If that goes unanswered for as long again, the updater gives up with
    // updaterAborted.
    clock.advance(90000ms);
    EXPECT_TRUE(pass().empty());
    clock.advance(1ms);
    EXPECT_EQ(pass(), std::vector<std::string>{"03 25 25"});
    EXPECT_TRUE(logged(LogLevel::Error,
                       "TIVA UPDATER: Updater timeout. Updater was unable to update the card. Aborting the update."));
    EXPECT_EQ(listener.calls.back(), "updatingFinished false");

    clock.advance(90001ms);
    pass();
    EXPECT_TRUE(logged(LogLevel::Error, "TIVA UPDATER: Updater timeout. TIVA reset failed forcing the update to finish."));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"updatingStarted", "updateProcessChanged 0", "updateError 3",
                                                        "updatingFinished false", "updateError 3", "updaterAborted"}));
}

TEST_F(ExoCardTivaUpdaterTest, WatchModeAckStartsAnUpdate)
{
    giveImage(64);
    make(false);
    pass();
    // One Ping goes out here, against two for a requested update. Progress 0 is not reported yet,
    // as it comes once the Ping is acknowledged.
    EXPECT_EQ(pass(Ack), std::vector<std::string>{"03 20 20"}) << "the boot loader answered the auto-baud";
    EXPECT_EQ(listener.calls, std::vector<std::string>{"updatingStarted"});
}
