// The slot over a real send queue and card factory, with scripted updaters and the test
// clock; the test plays the card on the byte pipe.
#include "exo/ExoSlot.h"

#include "exo/DefaultExoMessageQueue.h"
#include "exo/ExoMessage.h"
#include "exo/ExoSlotLogger.h"
#include "exo/cards/ExoCardFactory.h"
#include "exo/cards/IExoAesCard.h"
#include "exo/cards/IExoMadiCard.h"
#include "exo/cards/ILibraryExoCard.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/ExoBytes.h"
#include "tests/support/FakeExoConnection.h"
#include "tests/support/FakeExoSettings.h"
#include "tests/support/MemoryFirmwareFile.h"
#include "tests/support/RecordingExoSlotListener.h"
#include "tests/support/ScriptedExoCardUpdaterFactory.h"
#include "tests/support/TestExoClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Quorvel::EXO;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using Strings = std::vector<std::string>;
using std::chrono::milliseconds;

namespace {

// Given to both the connection and the slot logger, and expected again in the slot field of the
// log entries.
constexpr std::uint8_t SlotNumber = 1;

// Takes plain numbers so that tests can send type codes without naming an enumerator. Building
// through ExoMessage supplies the length and the checksum.
std::string frameBytes(int type, int device, const std::string& data)
{
    return ExoMessage(static_cast<ExoMessageType>(type), static_cast<std::uint8_t>(device), data).serialize();
}

// A status reply: code, version, temperature, FPGA date, sample rate, master flag.
std::string status(int code, int version = 12, int master = 1, std::uint32_t rate = 48000)
{
    // The third byte is the temperature, fixed at 40, which is why the expected cardStatusChanged
    // calls for these replies begin with 40.
    std::string data = exoBytes({code, version, 40});
    data += "2021-05-06";
    // The rate goes lowest byte first: 48000 is 0xBB80 and becomes 80 BB 00 00. The shifts bind
    // tighter than the masks, so no inner parentheses are needed.
    data += exoBytes({int(rate & 0xFF), int(rate >> 8 & 0xFF), int(rate >> 16 & 0xFF), int(rate >> 24), master});
    return frameBytes(30, 0, data);
}

// Wires one slot to its collaborators and gives the tests short verbs for time, input and output.
// The members are initialised in the order of their declaration, and later ones are built from
// earlier ones, so that order must be kept. The slot itself is made in the constructor body, when
// all the others exist.
class ExoSlotTest : public ::testing::Test
{
protected:
    ExoSlotTest()
    {
        // Set before the slot is built, because the slot's constructor already starts work: it
        // asks the updater factory for a watch updater.
        connection->slotNumber = SlotNumber;
        slot = std::make_shared<ExoSlot>(settings, slotLogger, connection, listener, queue, cardFactory, updaters);
    }

    // The card answered the watch: the updater reports it ready.
    void ready()
    {
        // Needs updaters->tiva, which exists once the slot has begun to watch the line. Calls and
        // log entries are cleared so that later checks see only their own; the writes and the
        // updater log are kept.
        updaters->tiva->listener->exoCardReady();
        listener->calls.clear();
        logger->entries.clear();
    }
    void pump() { slot->processEvents(); }
    void pumpAfter(milliseconds step)
    {
        // Time moves first and then a single pass runs, so a step of 30 seconds gives the slot one
        // chance to act, not one for each poll that fell due.
        clock.advance(step);
        pump();
    }
    // What the slot wrote since the last call, one hex string per write.
    Strings takeWrites()
    {
        Strings writes;
        // One entry may hold several frames, since the queue can join them into one write; tests
        // therefore look for a frame as a substring where others may go along with it.
        for (const auto& w : connection->writes)
            writes.push_back(hex(w));
        connection->writes.clear();
        return writes;
    }
    // The card answers with the status reply of `code` (ready first when needed).
    void detect(int code, int version = 12)
    {
        // The ready report is not made here: a test calls ready() beforehand, and again whenever
        // the slot has gone back to watching. The rate and the master flag keep their defaults,
        // 48000 and 1.
        connection->receive(status(code, version));
        pump();
    }
    // Declared first, so it is in place before any other member is built and is removed after they
    // are destroyed.
    TestExoClock clock;
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    std::shared_ptr<ExoSlotLogger> slotLogger = std::make_shared<ExoSlotLogger>(SlotNumber, logger);
    std::shared_ptr<FakeExoConnection> connection = std::make_shared<FakeExoConnection>();
    std::shared_ptr<FakeExoSettings> settings = std::make_shared<FakeExoSettings>();
    std::shared_ptr<RecordingExoSlotListener> listener = std::make_shared<RecordingExoSlotListener>();
    // Shares the connection with the slot, so what is queued here ends up in the same list of
    // writes as what the slot writes directly.
    std::shared_ptr<DefaultExoMessageQueue> queue = std::make_shared<DefaultExoMessageQueue>(connection, slotLogger);
    std::shared_ptr<ExoCardFactory> cardFactory =
        std::make_shared<ExoCardFactory>(settings, listener, slotLogger, connection);
    std::shared_ptr<ScriptedExoCardUpdaterFactory> updaters = std::make_shared<ScriptedExoCardUpdaterFactory>();
    std::shared_ptr<ExoSlot> slot;
};

} // namespace

TEST_F(ExoSlotTest, ANewSlotWatchesTheLineAndPollsOnceTheCardIsReady)
{
    // Building the slot is enough to start the watch; no event pass has run yet.
    EXPECT_EQ(logger->texts(LogLevel::Debug), Strings{"EXO SLOT: EXO TIVA update started for card of type: None"});
    EXPECT_EQ(updaters->log, Strings{"createTivaUpdater 0 false"});
    // Two seconds is longer than both poll delays checked below, so an empty list of writes shows
    // that the watch keeps the slot from polling.
    pumpAfter(milliseconds(2000));
    EXPECT_EQ(updaters->log.back(), "tiva run");
    EXPECT_THAT(connection->writes, IsEmpty());
    EXPECT_FALSE(slot->cardReady());

    updaters->tiva->listener->exoCardReady();
    EXPECT_EQ(listener->calls, Strings{"cardReady"});
    // The first status request is due when more than 500 ms have passed since the ready report; at
    // exactly 500 ms nothing goes out yet.
    pumpAfter(milliseconds(500));
    EXPECT_THAT(takeWrites(), IsEmpty());
    pumpAfter(milliseconds(1));
    EXPECT_EQ(takeWrites(), Strings{"03 1E 00 21"});
    // Later requests need more than 1000 ms since the one before, again with the exact limit still
    // counting as too early.
    pumpAfter(milliseconds(1000));
    EXPECT_THAT(takeWrites(), IsEmpty());
    pumpAfter(milliseconds(1));
    EXPECT_EQ(takeWrites(), Strings{"03 1E 00 21"});
}

TEST_F(ExoSlotTest, WithoutAnAnswerWatchModeReturns25SecondsAfterTheReadyReport)
{
    ready();
    updaters->log.clear();
    // ready() does not move the clock, so the 25 seconds run from the report itself. The limit is
    // exclusive: 25000 ms keeps the slot polling, 25001 ms sends it back to the watch.
    pumpAfter(milliseconds(25000));
    EXPECT_THAT(updaters->log, IsEmpty());
    pumpAfter(milliseconds(1));
    EXPECT_EQ(updaters->log, Strings{"createTivaUpdater 0 false"});
    // No card was ever created, so there is no removal to report.
    EXPECT_THAT(listener->calls, IsEmpty());
}

TEST_F(ExoSlotTest, AMadiCardIsOfferedCreatedAndGivenItsStatus)
{
    ready();
    // The fake listener takes only the offers named here; an offer not in the list is declined.
    listener->accept = {"Madi"};
    detect(20);
    // The status events come before the offer, so the listener already knows the version, the rate
    // and the date when it is asked for a card.
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardStatusChanged 40 48000 12 2021-05-06", "cardIsInAmbrelMasterSlot 1",
                                    "cardChangedToMadi 20", "chatServerCreated server"}));
    ASSERT_TRUE(listener->lastCard);
    EXPECT_EQ(listener->lastCard->type(), ExoCardType::Madi);
    EXPECT_TRUE(slot->cardReady());
    EXPECT_THAT(logger->texts(LogLevel::Info), Contains("MADI card samplerate changed to: 48000"));
    pumpAfter(milliseconds(1));
    // This is a frame of type 38 without data: 0x03 + 0x26 + 0x00 = 0x29. It may share its write
    // with other frames, hence the substring match.
    EXPECT_THAT(takeWrites(), Contains(::testing::HasSubstr("03 26 00 29")));

    // The same code with a new version and the master flag cleared: the card stays, takes over
    // version 13, and no second offer is made. A flag of 0 is reported as 2, a flag of 1 as 1.
    connection->receive(status(20, 13, 0));
    pump();
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardStatusChanged 40 48000 13 2021-05-06", "cardIsInAmbrelMasterSlot 2"}));
    EXPECT_EQ(std::dynamic_pointer_cast<ILibraryExoCard>(listener->lastCard)->version(), 13);
}

TEST_F(ExoSlotTest, DeclinedOffersFallBackToAGenericCardOnce)
{
    ready();
    detect(23);
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardStatusChanged 40 48000 12 2021-05-06", "cardIsInAmbrelMasterSlot 1",
                                    "cardChangedToAes", "cardChangedTo 23"}));
    // A repeated code brings the AES offer again but not the generic one.
    detect(23);
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardStatusChanged 40 48000 12 2021-05-06", "cardIsInAmbrelMasterSlot 1",
                                    "cardChangedToAes"}));
    EXPECT_FALSE(slot->cardReady());

    listener->accept = {"generic"};
    // Each code differs from the one reported before it, so a generic offer is due both times, and
    // the card takes the reported code as its type.
    for (int code : {27, 50}) {
        SCOPED_TRACE(code);
        detect(code);
        EXPECT_EQ(listener->takeCalls().back(), "cardChangedTo " + std::to_string(code));
        ASSERT_TRUE(listener->lastCard);
        EXPECT_EQ(static_cast<int>(listener->lastCard->type()), code);
    }
}

TEST_F(ExoSlotTest, ACardMadeInsideTheOfferHasItsStatusWhenTheHandlingEnds)
{
    ready();
    // Both offers are accepted, so the second half of the test can replace the AES card by a MADI
    // one without a None in between.
    listener->accept = {"Aes", "Madi"};
    detect(23);
    ASSERT_TRUE(listener->lastCard);
    EXPECT_EQ(listener->lastCard->type(), ExoCardType::Aes);
    // The card came into being in the middle of handling the reply. That its own request goes out
    // a millisecond later shows that it is in use as soon as the handling ends.
    pumpAfter(milliseconds(1));
    EXPECT_THAT(takeWrites(), Contains(::testing::HasSubstr("03 26 00 29")));

    detect(24);
    EXPECT_EQ(listener->lastCard->type(), ExoCardType::MadiCat5);
    // The card factory refuses MADI codes other than 20 and 24.
    EXPECT_EQ(cardFactory->create(ExoCardType::LineIn, 1, "", listener->madiListener, queue), nullptr);
}

TEST_F(ExoSlotTest, MadiCardsOfOneFactoryShareTheParserAndTakeTheSlotNumber)
{
    // The cards come straight from the factory and are fed by hand, so neither the slot nor its
    // event pass takes part.
    auto first = std::dynamic_pointer_cast<ILibraryExoCard>(
        cardFactory->create(ExoCardType::Madi, 1, "", listener->madiListener, queue));
    ASSERT_TRUE(first);
    // Both cards log bad Pilotra data through the same parser, tagged with the slot.
    auto second = cardFactory->create(ExoCardType::Madi, 1, "", listener->madiListener, queue);
    const std::string bad = exoBytes({1, 2});
    first->process(ExoMessage(ExoMessageType::Pilotra, 0, bad));
    std::dynamic_pointer_cast<ILibraryExoCard>(second)->process(ExoMessage(ExoMessageType::Pilotra, 0, bad));
    for (const auto& entry : logger->entries)
        EXPECT_EQ(entry.slot, SlotNumber);
    // Two bad messages, one for each card, make four warnings in all.
    EXPECT_EQ(logger->texts(LogLevel::Warning).size(), 4u);
}

TEST_F(ExoSlotTest, CodeNoneDropsTheCard)
{
    ready();
    listener->accept = {"Madi"};
    detect(20);
    // Discards the calls made by the detection, so that the next comparison can be exact.
    listener->takeCalls();
    updaters->log.clear();
    // Code 0 is still a full status reply: its values are reported first, and only then is the
    // card removed and a new watch updater asked for.
    detect(0);
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardStatusChanged 40 48000 12 2021-05-06", "cardIsInAmbrelMasterSlot 1",
                                    "cardRemovedFromSlot"}));
    EXPECT_THAT(logger->texts(LogLevel::Info),
                Contains("EXO SLOT: EXO slot reports card type None. Setting the card to Empty."));
    EXPECT_EQ(updaters->log, Strings{"createTivaUpdater 0 false"});
}

TEST_F(ExoSlotTest, ASilentCardIsDroppedOnce)
{
    ready();
    listener->accept = {"Aes"};
    detect(23);
    listener->takeCalls();
    // A frame that is only logged still counts as a sign of life.
    pumpAfter(milliseconds(10000));
    connection->receive(frameBytes(4, 0, ""));
    pump();
    // 25 seconds after the detection but exactly 15 after the last frame, so the card is still
    // there; one more millisecond drops it.
    pumpAfter(milliseconds(15000));
    EXPECT_THAT(listener->takeCalls(), Not(Contains("cardRemovedFromSlot")));
    pumpAfter(milliseconds(1));
    EXPECT_EQ(listener->takeCalls(), Strings{"cardRemovedFromSlot"});
    EXPECT_THAT(logger->texts(LogLevel::Info), Contains("EXO SLOT: Card timeout. Setting the card to None."));
    // The drop has put the slot back on watch, so further silence must not report a second
    // removal.
    pumpAfter(milliseconds(20000));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
}

TEST_F(ExoSlotTest, WithTheTimeoutDisabledASilentCardStays)
{
    ready();
    listener->accept = {"Aes"};
    detect(23);
    slot->setCardTimeoutDisabled(true);
    // Empties the list first, so the status request found below must be a new one: polling goes on
    // although the timeout is off.
    takeWrites();
    pumpAfter(milliseconds(30000));
    EXPECT_THAT(listener->takeCalls(), Not(Contains("cardRemovedFromSlot")));
    EXPECT_THAT(takeWrites(), Contains("03 1E 00 21"));
    EXPECT_TRUE(slot->cardReady());
}

TEST_F(ExoSlotTest, OptocoreCardsAreProbedBeforeTheyAreOffered)
{
    ready();
    listener->accept = {"Optocore"};
    // The first reply only starts the probing; the offer follows with the second one.
    detect(28, 176);
    EXPECT_THAT(listener->takeCalls(), Not(Contains("cardChangedToOptocore")));
    detect(28, 176);
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardStatusChanged 40 48000 176 2021-05-06", "cardIsInAmbrelMasterSlot 1",
                                    "cardChangedToOptocore", "chatServerCreated server"}));
    ASSERT_TRUE(listener->lastCard);
    EXPECT_EQ(listener->lastCard->type(), ExoCardType::Optocore);

    // Declined: offered again at each reply.
    listener->accept.clear();
    // The listener's pointer would otherwise still refer to the card of the first half.
    listener->lastCard.reset();
    // Code 0 ends the first card and returns the slot to the watch, so ready() is needed before it
    // polls again.
    detect(0);
    ready();
    detect(28, 176);
    detect(28, 176);
    detect(28, 176);
    const Strings calls = listener->takeCalls();
    // Three replies, of which the first only probes, leave two offers.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "cardChangedToOptocore"), 2);
}

TEST_F(ExoSlotTest, FramesWithoutAReceiver)
{
    ready();
    connection->receive(frameBytes(40, 0, ""));
    connection->receive(frameBytes(2, 0, ""));
    connection->receive(frameBytes(4, 0, ""));
    connection->receive(frameBytes(39, 0, "x"));
    connection->receive(frameBytes(38, 23, "x"));
    connection->receive(frameBytes(5, 0, "hello"));
    // One pass handles all six frames. Five end as warnings, in the order of arrival, while the
    // echo goes to the listener.
    pump();
    // What the parser throws away reaches the same sink.
    slot->handleInvalidData(byteVector({5, 170}));
    EXPECT_EQ(logger->texts(LogLevel::Warning),
              (Strings{"EXO SLOT: Received message from the EXO card but no card that could receive the message. "
                       "Message type:40",
                       "EXO SLOT: Received error from the card (Card received message with invalid checksum).",
                       "EXO SLOT: Received boot loader from card. This is not valid reply.",
                       "EXO SLOT: Received UpdateFpga message but no FPGA update running.",
                       "EXO SLOT: Received card status but no card or the card type is different to what was expected.",
                       "EXO SLOT: Received invalid data: 5 170 "}));
    EXPECT_EQ(listener->calls, Strings{"echoDataReceived hello"});
}

TEST_F(ExoSlotTest, HostCalls)
{
    ready();
    slot->overrideCardEngineType(HostEngineType::AmbrelMaster);
    slot->overrideCardEngineType(HostEngineType::Kestrune);
    slot->requestCardEngineType();
    pumpAfter(milliseconds(1));
    // One write carries all three frames in the order of the calls. The Ambrel Master value goes
    // out with device 0, the Kestrune value with device 1, and the request with device 2. After 1
    // ms the first status request is not yet due, so nothing else is mixed in.
    EXPECT_EQ(takeWrites(), (Strings{"04 07 00 01 0C 04 07 01 02 0E 04 07 02 06 13"}));
    EXPECT_THAT(logger->texts(LogLevel::Info),
                Contains("Sending overriding host engine type with value: Ambrel Master"));

    // A reply without data is logged as an error and still reported, with the value 6; the second
    // reply carries its value, 2.
    connection->receive(frameBytes(7, 0, ""));
    connection->receive(frameBytes(7, 0, exoBytes({2})));
    pump();
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardIsUsingHostEngineType 6", "cardIsUsingHostEngineType 2"}));
    EXPECT_THAT(logger->texts(LogLevel::Error),
                Contains("Invalid host engine type message received from card. Unable to determine the engine type "
                         "used by the card!"));

    const std::uint8_t echo[] = {1, 2};
    slot->sendEcho(echo, 2);
    slot->restart();
    // There was no event pass in between, so restart writes at once, while the echo is not among
    // the writes.
    EXPECT_EQ(takeWrites(), Strings{"03 01 00 04"});

    slot->disconnectCard();
    // The removal is reported on a disconnect even though no card had been detected in this test.
    EXPECT_EQ(listener->takeCalls(), Strings{"cardRemovedFromSlot"});
    EXPECT_THAT(logger->texts(LogLevel::Info), Contains("EXO SLOT: Disconnect card..."));
    // The watch owns the line: nothing goes out.
    slot->restart();
    slot->requestCardEngineType();
    slot->overrideCardEngineType(HostEngineType::Kestrune);
    pumpAfter(milliseconds(2000));
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(ExoSlotTest, UpdateRefusals)
{
    // A new slot is on watch, and the watch itself counts as a running TIVA update.
    EXPECT_FALSE(slot->update(CardUpdateTarget::Tiva));
    EXPECT_EQ(logger->texts(LogLevel::Warning),
              Strings{"EXO SLOT: Unable to start EXO card update. TIVA update already running..."});
    ready();
    EXPECT_FALSE(slot->update(CardUpdateTarget::Tiva));
    EXPECT_EQ(logger->texts(LogLevel::Warning),
              Strings{"EXO SLOT: Unable to start EXO card update. No update file exists."});

    logger->entries.clear();
    // With an image present these two targets are refused without a log entry, unlike the missing
    // file above.
    settings->setImage(ExoCardType::None, CardUpdateTarget::Fpga, std::make_shared<MemoryFirmwareFile>("x"));
    EXPECT_FALSE(slot->update(CardUpdateTarget::Fpga));
    settings->setImage(ExoCardType::None, CardUpdateTarget::Rack, std::make_shared<MemoryFirmwareFile>("x"));
    EXPECT_FALSE(slot->update(CardUpdateTarget::Rack));
    EXPECT_THAT(logger->entries, IsEmpty());
    // No image was set for this target, so the refusal is logged again.
    EXPECT_FALSE(slot->update(CardUpdateTarget::OptocoreModule));
    EXPECT_EQ(logger->texts(LogLevel::Warning).size(), 1u);
}

TEST_F(ExoSlotTest, TivaUpdateTakesTheLineAtOnce)
{
    ready();
    settings->setImage(ExoCardType::None, CardUpdateTarget::Tiva, std::make_shared<MemoryFirmwareFile>("x", 3));
    // The reply is left unread on purpose: update() clears the connection, and no status event
    // from it appears among the calls checked at the end.
    connection->receive(status(20));
    updaters->log.clear();
    EXPECT_TRUE(slot->update(CardUpdateTarget::Tiva));
    EXPECT_EQ(connection->clearCount, 1);
    // 0x03 + 0x04 + 0x00 = 0x07. The frame is written inside update(), before any event pass.
    EXPECT_EQ(takeWrites(), Strings{"03 04 00 07"});
    // The last value is true for a requested update and false for the plain watch.
    EXPECT_EQ(updaters->log, Strings{"createTivaUpdater 0 true"});
    pumpAfter(milliseconds(2000));
    EXPECT_EQ(updaters->log.back(), "tiva run");
    EXPECT_THAT(takeWrites(), IsEmpty());

    // Events carry the microcontroller target and unit 255.
    updaters->tiva->listener->updatingStarted();
    updaters->tiva->listener->updateProcessChanged(40);
    EXPECT_EQ(listener->takeCalls(), (Strings{"updatingStarted 0 255", "updatingProgress 0 255 40"}));
}

TEST_F(ExoSlotTest, AnEmptyTivaImageLeavesTheCardAlone)
{
    ready();
    // Both lists are emptied here, so the checks for emptiness below can only concern the refused
    // update.
    takeWrites();
    updaters->log.clear();
    auto empty = std::make_shared<MemoryFirmwareFile>("", 3);
    settings->setImage(ExoCardType::None, CardUpdateTarget::Tiva, empty);
    EXPECT_FALSE(slot->update(CardUpdateTarget::Tiva));
    EXPECT_THAT(logger->texts(LogLevel::Warning),
                Contains("EXO SLOT: Unable to start EXO card update. The TIVA update file is empty."));

    // Nothing went to the card: it was not sent to its boot loader.
    EXPECT_EQ(connection->clearCount, 0);
    EXPECT_THAT(takeWrites(), IsEmpty());
    EXPECT_THAT(updaters->log, IsEmpty());

    // No updater was left behind: an image with content is taken at once.
    settings->setImage(ExoCardType::None, CardUpdateTarget::Tiva, std::make_shared<MemoryFirmwareFile>("x", 3));
    EXPECT_TRUE(slot->update(CardUpdateTarget::Tiva));
    EXPECT_EQ(takeWrites(), Strings{"03 04 00 07"});
}

TEST_F(ExoSlotTest, FpgaUpdateAndItsEvents)
{
    ready();
    listener->accept = {"Aes"};
    detect(23);
    settings->setImage(ExoCardType::Aes, CardUpdateTarget::Fpga, std::make_shared<MemoryFirmwareFile>("x", 0, "d"));

    // The scripted updater declines to start. The slot must keep its card and stay able to try
    // again, which the second attempt below shows.
    updaters->fpgaStarts = false;
    EXPECT_FALSE(slot->update(CardUpdateTarget::Fpga));
    EXPECT_THAT(logger->texts(LogLevel::Warning),
                Contains("EXO SLOT: Unable to start FPGA update. The card type is unknown."));
    EXPECT_TRUE(slot->cardReady());

    updaters->fpgaStarts = true;
    auto first = std::make_shared<RecordingExoSlotListener>();
    auto second = std::make_shared<RecordingExoSlotListener>();
    EXPECT_TRUE(slot->update(first, CardUpdateTarget::Fpga));
    EXPECT_THAT(logger->texts(LogLevel::Debug), Contains("EXO SLOT: EXO FPGA update started for card of type: Aes"));
    // A refused second update keeps the first caller's listener.
    EXPECT_FALSE(slot->update(second, CardUpdateTarget::Fpga));
    EXPECT_THAT(logger->texts(LogLevel::Warning),
                Contains("EXO SLOT: Unable to start EXO card update. FPGA update already running..."));

    // The updater gets its frames; a silent card makes the slot ask it to check itself.
    connection->receive(frameBytes(39, 0, exoBytes({1})));
    pump();
    // One millisecond past the 15 seconds after which a silent card is dropped when no update
    // runs.
    pumpAfter(milliseconds(15001));
    EXPECT_THAT(updaters->log, Contains("fpga process 04 27 00 01 2C"));
    EXPECT_THAT(updaters->log, Contains("fpga checkStatus"));

    listener->takeCalls();
    updaters->fpga->listener->updateProcessChanged(10);
    updaters->fpga->listener->updatingFinished(true);
    // Sent after the finish, which released the first caller's listener, so this event goes to the
    // slot's own listener instead.
    updaters->fpga->listener->updateProcessChanged(20);
    EXPECT_EQ(first->calls, (Strings{"updatingProgress 1 255 10", "updatingFinished 1 255 true"}));
    EXPECT_THAT(second->calls, IsEmpty());
    EXPECT_EQ(listener->takeCalls(), Strings{"updatingProgress 1 255 20"});
}

TEST_F(ExoSlotTest, AnAbortedUpdateRestartsAndDropsTheCard)
{
    ready();
    listener->accept = {"Aes"};
    detect(23);
    settings->setImage(ExoCardType::Aes, CardUpdateTarget::Fpga, std::make_shared<MemoryFirmwareFile>("x", 0, "d"));
    ASSERT_TRUE(slot->update(CardUpdateTarget::Fpga));
    takeWrites();
    listener->takeCalls();
    updaters->log.clear();
    updaters->fpga->listener->updaterAborted();
    // The restart is written directly, without waiting for an event pass; afterwards the card is
    // removed and the watch begins again.
    EXPECT_EQ(takeWrites(), Strings{"03 01 00 04"});
    EXPECT_EQ(listener->takeCalls(), Strings{"cardRemovedFromSlot"});
    EXPECT_THAT(logger->texts(LogLevel::Info), Contains("EXO SLOT: Updating aborted. Setting the card to None."));
    EXPECT_EQ(updaters->log, Strings{"createTivaUpdater 0 false"});
}

TEST_F(ExoSlotTest, WhetherTheCurrentCardNeedsAnUpdate)
{
    EXPECT_FALSE(slot->currentCardRequiresUpdate(CardUpdateTarget::Tiva));
    ready();
    listener->accept = {"Aes", "Razid"};
    detect(23, 12);
    // An image older than the card, 11 against 12, still counts as an update: the versions only
    // have to differ.
    settings->setImage(ExoCardType::Aes, CardUpdateTarget::Tiva, std::make_shared<MemoryFirmwareFile>("x", 11));
    EXPECT_TRUE(slot->currentCardRequiresUpdate(CardUpdateTarget::Tiva));
    settings->setImage(ExoCardType::Aes, CardUpdateTarget::Tiva, std::make_shared<MemoryFirmwareFile>("x", 12));
    EXPECT_FALSE(slot->currentCardRequiresUpdate(CardUpdateTarget::Tiva));
    // The FPGA image is compared by its date text with the date from the status reply, 2021-05-06.
    settings->setImage(ExoCardType::Aes, CardUpdateTarget::Fpga,
                       std::make_shared<MemoryFirmwareFile>("x", 0, "2021-05-06"));
    EXPECT_FALSE(slot->currentCardRequiresUpdate(CardUpdateTarget::Fpga));
    settings->setImage(ExoCardType::Aes, CardUpdateTarget::Fpga,
                       std::make_shared<MemoryFirmwareFile>("x", 0, "2022-01-01"));
    EXPECT_TRUE(slot->currentCardRequiresUpdate(CardUpdateTarget::Fpga));
    EXPECT_FALSE(slot->currentCardRequiresUpdate(CardUpdateTarget::Rack));

    detect(36, 12);
    settings->setImage(ExoCardType::Razid, CardUpdateTarget::Tiva, std::make_shared<MemoryFirmwareFile>("x", 11));
    // The same versions, 12 and 11, asked for an update of the AES card; for this type a
    // difference does not count.
    EXPECT_FALSE(slot->currentCardRequiresUpdate(CardUpdateTarget::Tiva));
}

TEST_F(ExoSlotTest, AShortStatusReplyReadsMissingBytesAsZero)
{
    ready();
    // Six data bytes instead of 18: the date keeps the three characters that arrived, and the rate
    // reads as 0.
    connection->receive(frameBytes(30, 0, exoBytes({23, 9, 30, '2', '0', '2'})));
    pump();
    EXPECT_EQ(listener->takeCalls().front(), "cardStatusChanged 30 0 9 202");
}
