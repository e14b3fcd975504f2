/*
 * Exercises the behaviour that cards inherit from their common base, using a test card with a
 * chosen number of ports. Incoming frames pass the base's common step, then the installed handlers
 * in order, then the card's own hook, and stop at the first that takes them. The rig captures
 * pushed frames and log entries and supplies a clock that the tests move by hand, while a
 * recording listener keeps the reported changes. The fixture shares one rig and one listener, so a
 * test with several cards sees their effects together unless it makes a rig of its own.
 */
#include "exo/cards/ExoCardBase.h"

#include "exo/cards/IExoCard.h"
#include "tests/exo/cards/ExoCardRig.h"
#include "tests/support/RecordingExoCardListener.h"

#include <gtest/gtest.h>

using namespace Quorvel::EXO;

namespace {

using Listener = RecordingExoCardListener<>;

// Records each offer it gets and takes those it was told to take.
class RecordingHandler : public IExoCommonMessageHandler<IExoCardListener>
{
public:
    // The trace is kept as a bare pointer, so the vector must outlive the handler; several
    // handlers may share one to show their order.
    RecordingHandler(std::string name, int takes, std::vector<std::string>* trace)
        : m_name(std::move(name))
        , m_takes(takes)
        , m_trace(trace)
    {
    }

    bool handle(const ExoMessage& message, IMessageHandlerContext<IExoCardListener>* context) override
    {
        // Recorded before the decision, so declined offers appear in the trace too.
        m_trace->push_back(m_name + " " + std::to_string(static_cast<int>(message.type())));
        return context && static_cast<int>(message.type()) == m_takes;
    }

private:
    std::string m_name;
    int m_takes;
    std::vector<std::string>* m_trace;
};

// A card of N ports that takes message type 60 itself and records its hooks.
template<std::size_t N>
class TestCard : public ExoCardBase<IExoCard, IExoCardListener, N>
{
public:
    TestCard(ExoCardType code, ExoCardRig& rig, std::shared_ptr<IExoCardListener> listener,
             std::initializer_list<typename ExoCardBase<IExoCard, IExoCardListener, N>::Handler> handlers = {})
        : ExoCardBase<IExoCard, IExoCardListener, N>(code, 7, "2020-01-01", rig.settings, std::move(listener),
                                                     rig.queue, rig.slotLogger, ExoCardRig::Slot, handlers)
    {
    }

    // Holds hook calls only, so an empty trace after process() means that the common step or a
    // handler consumed the frame.
    std::vector<std::string> trace;

protected:
    void onRequestCardStatus() override { trace.push_back("onRequestCardStatus"); }
    bool processCardMessage(const ExoMessage& message) override
    {
        trace.push_back("processCardMessage " + std::to_string(static_cast<int>(message.type())));
        // Type 60 is the one a test can use to see a message taken at the last stage; others end
        // in the base's warning.
        return static_cast<int>(message.type()) == 60;
    }
};

class ExoCardBaseTest : public ::testing::Test
{
protected:
    // Cards made here share the fixture's rig and listener, and have no handlers installed.
    template<std::size_t N = 8>
    std::unique_ptr<TestCard<N>> card(ExoCardType code = ExoCardType::LineIn)
    {
        return std::make_unique<TestCard<N>>(code, rig, listener);
    }

    ExoCardRig rig;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

} // namespace

TEST_F(ExoCardBaseTest, ANewCardSendsNothingAndStartsAutomaticToHost)
{
    auto c = card();
    EXPECT_TRUE(rig.queue->pushed.empty());
    EXPECT_EQ(c->type(), ExoCardType::LineIn);
    EXPECT_EQ(c->version(), 7);
    EXPECT_EQ(c->fpgaVersion(), "2020-01-01");

    c->setAutoSyncSource();
    // The third byte is the mode, 1 for auto, and FF is source 255, sync to host. The sum
    // 04+21+01+FF is 0x125, of which the checksum keeps the low byte, 25.
    EXPECT_EQ(rig.takePushed(), std::vector<std::string>{"04 21 01 FF 25"});
    EXPECT_EQ(rig.logger->texts(LogLevel::Info),
              std::vector<std::string>{"Setting card sync source to SyncToHost With mode: Auto"});
    EXPECT_EQ(rig.logger->entries.at(0).slot, ExoCardRig::Slot);
}

TEST_F(ExoCardBaseTest, StatusRequestBackplaneRateAndRawSends)
{
    auto c = card();
    c->requestCardStatus();
    // Type 0x26 = 38 without payload: length 3 covers type, device and checksum. The card's own
    // hook runs as part of the same request.
    EXPECT_EQ(rig.takePushed(), std::vector<std::string>{"03 26 00 29"});
    EXPECT_EQ(c->trace, std::vector<std::string>{"onRequestCardStatus"});

    c->setBackplaneRate(BackplaneRate::Fixed96k);
    // Type 0x34 = 52, the type in which the card also reports its rate.
    EXPECT_EQ(rig.takePushed(), std::vector<std::string>{"04 34 00 02 3A"});

    const std::uint8_t data[] = {1, 2};
    c->sendMessage(static_cast<ExoMessageType>(40), 3, data, 2);
    // A raw send is framed like any other message, with type, device and data taken unchanged from
    // the arguments.
    EXPECT_EQ(rig.takePushed(), std::vector<std::string>{hex(exoFrame(40, 3, {1, 2}).serialize())});

    c->updateCardData(9, "2021-02-02", 96000);
    EXPECT_EQ(c->version(), 9);
    EXPECT_EQ(c->fpgaVersion(), "2021-02-02");
}

TEST_F(ExoCardBaseTest, SyncSourcesOfferedByCardCode)
{
    struct Case
    {
        int code;
        int source;
        bool offered;
    };
    // The rows probe the edges of what each code offers: code 23 accepts port 7 but not 8, and 254
    // but not 253.
    const Case cases[] = {
        {20, 1, true},    {20, 0, true},    {20, 254, true}, {20, 2, false},  {20, 253, false},
        {24, 1, true},    {23, 7, true},    {23, 8, false},  {23, 254, true}, {23, 253, false},
        {25, 0, true},    {25, 255, true},  {25, 254, false},
        {21, 253, true},  {21, 254, true},  {21, 0, false},
        {27, 254, true},  {28, 255, true},  {28, 254, true}, {28, 0, true},   {28, 1, false},  {28, 253, false},
        {29, 0, true},    {31, 0, true},    {37, 253, false}, {50, 253, true}, {50, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " source " + std::to_string(c.source));
        // A fresh rig for each row keeps frames and log entries of earlier rows out of the exact
        // counts below.
        ExoCardRig local;
        TestCard<8> testCard(static_cast<ExoCardType>(c.code), local, listener);
        testCard.setSyncSource(static_cast<ExoSyncSource>(c.source));
        // A refused source is replaced by 255, still in fixed mode: code 20 with source 2 sends 04
        // 21 00 FF 24.
        const int sent = c.offered ? c.source : 255;
        EXPECT_EQ(local.takePushed(), std::vector<std::string>{hex(exoFrame(33, 0, {std::uint8_t(sent)}).serialize())});
        if (c.offered) {
            EXPECT_TRUE(local.logger->texts(LogLevel::Warning).empty());
        } else {
            // The replacement is logged first and the warning that explains it second.
            ASSERT_EQ(local.logger->entries.size(), 2u);
            EXPECT_EQ(local.logger->entries[0].text, "Setting card sync source to SyncToHost With mode: Fixed");
            EXPECT_EQ(local.logger->entries[1].level, LogLevel::Warning);
            EXPECT_EQ(local.logger->entries[1].text, "Invalid sync source option (" + std::to_string(c.source)
                                                         + ") set for card with type (" + std::to_string(c.code)
                                                         + "). Defaulting to Sync to Host.");
        }
    }
}

TEST_F(ExoCardBaseTest, SetAutoSyncSourceResendsTheStoredSource)
{
    auto c = card(ExoCardType::Madi);
    c->setSyncSource(ExoSyncSource::SyncSource_1);
    c->setAutoSyncSource();
    // Both frames carry source 1; only the mode byte, 0 then 1, and with it the checksum differ.
    EXPECT_EQ(rig.takePushed(), (std::vector<std::string>{"04 21 00 01 26", "04 21 01 01 27"}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Info).back(), "Setting card sync source to Port 1 With mode: Auto");
}

TEST(SyncSourceToStringTest, Texts)
{
    EXPECT_EQ(SyncSourceToString(ExoSyncSource::SyncToHost), "SyncToHost");
    EXPECT_EQ(SyncSourceToString(ExoSyncSource::WordClock), "WordClock");
    EXPECT_EQ(SyncSourceToString(ExoSyncSource::FreeRun48K), "FreeRun48K");
    EXPECT_EQ(SyncSourceToString(ExoSyncSource::SyncSource_7), "Port 7");
    // A value without a name of its own falls back to "Port" and its number.
    EXPECT_EQ(SyncSourceToString(static_cast<ExoSyncSource>(100)), "Port 100");
}

TEST_F(ExoCardBaseTest, SyncSourceReportsReachTheListenerEveryTimeAndLogChangesOnce)
{
    auto c = card();
    c->process(exoFrame(33, 0, {0}));
    // The same report again reaches the listener but adds no log entry, since neither source nor
    // mode changed.
    c->process(exoFrame(33, 0, {0}));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"syncSourceChanged 0 false", "syncSourceChanged 0 false"}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Debug), std::vector<std::string>{"Sync source changed to Fixed with type Port 0"});

    // The source is still 0, but device byte 1 means auto, and a change of mode alone is enough
    // for a new log entry.
    c->process(exoFrame(33, 1, {0}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Debug).back(), "Sync source changed to Auto with type Port 0");
    c->setAutoSyncSource();
    EXPECT_EQ(rig.takePushed(), std::vector<std::string>{"04 21 01 00 26"}) << "the stored source is the reported one";
    EXPECT_TRUE(c->trace.empty()) << "the common step consumed the reports";
}

TEST_F(ExoCardBaseTest, BackplaneRateReportsAreRelayedEveryTime)
{
    auto c = card();
    // The device byte, 5 here and 0 below, makes no difference to the call.
    c->process(exoFrame(52, 5, {1}));
    c->process(exoFrame(52, 0, {1}));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"backplaneRateChanged 1", "backplaneRateChanged 1"}));
}

TEST_F(ExoCardBaseTest, InputSamplerateIsStoredAndReportedLoggingChangesOfFourHertzOrMore)
{
    auto c = card();
    c->process(rateFrame(0, 48000));
    // 2 Hz more is stored and reported but too small a change to be logged. The third, identical
    // report does nothing.
    c->process(rateFrame(0, 48002));
    c->process(rateFrame(0, 48002));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"inputSamplerateChanged 0 48000",
                                                         "inputSamplerateChanged 0 48002"}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Debug),
              std::vector<std::string>{"Input samplerate changed for port 0 to: 48000"});
}

TEST_F(ExoCardBaseTest, MalformedOrOutOfRangePortReportsAreConsumedWithoutEffect)
{
    auto c = card();
    // A rate is four bytes, low byte first: 80 BB 00 00 is 0xBB80 = 48000. Three or five bytes are
    // dropped, even though the leading ones look right.
    c->process(exoFrame(37, 0, {0x80, 0xBB, 0x00}));
    c->process(exoFrame(37, 0, {0x80, 0xBB, 0x00, 0x00, 0x00}));
    // Eight ports are numbered 0 to 7, so 8 is the first outside.
    c->process(rateFrame(8, 48000));
    c->process(exoFrame(51, 8, {1}));
    EXPECT_TRUE(listener->calls.empty());
    // Nothing reached the card's hook and no warning was logged, so the common step consumes these
    // frames even though it cannot use them.
    EXPECT_TRUE(c->trace.empty());
    EXPECT_TRUE(rig.logger->entries.empty());

    auto none = card<0>(ExoCardType::Amm);
    none->process(rateFrame(0, 48000));
    none->process(exoFrame(51, 0, {1}));
    EXPECT_TRUE(listener->calls.empty()) << "a card of no ports";
    EXPECT_TRUE(none->trace.empty());

    auto one = card<1>();
    one->process(rateFrame(1, 48000));
    // Port 0 is valid and port 1 is not when the card has a single port, which is why one call is
    // expected.
    one->process(rateFrame(0, 48000));
    EXPECT_EQ(listener->calls, std::vector<std::string>{"inputSamplerateChanged 0 48000"});
}

TEST_F(ExoCardBaseTest, ClockLockChangesOnly)
{
    auto c = card();
    c->process(exoFrame(51, 0, {1}));
    // Only the value 1 means locked, so 7 reports the loss of lock. The empty frame after it
    // brings no further call.
    c->process(exoFrame(51, 0, {7}));
    c->process(exoFrame(51, 0, {}));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"clockLockedToFrameChanged 0 true",
                                                         "clockLockedToFrameChanged 0 false"}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Debug), (std::vector<std::string>{"Port 0 clock is locked to frame: true",
                                                                            "Port 0 clock is locked to frame: false"}));
}

TEST_F(ExoCardBaseTest, InvalidRateIsReportedAfterTenSecondsThenEveryFiveMinutes)
{
    // Keeps ordinary rate changes out of the calls, leaving the invalid-rate ones to be counted.
    rig.settings->reportRate = false;
    auto c = card();
    const std::string warning = "Input samplerate is not valid for port 0 Samplerate was reported as: 44100";

    // The first sighting starts the waiting time and reports nothing. The check runs when a rate
    // arrives, so after each step of the clock the frame is sent again.
    c->process(rateFrame(0, 44100));
    rig.clock.advance(std::chrono::seconds(10));
    c->process(rateFrame(0, 44100));
    EXPECT_TRUE(listener->calls.empty()) << "exactly 10 s is not yet more than 10 s";

    rig.clock.advance(std::chrono::milliseconds(1));
    c->process(rateFrame(0, 44100));
    EXPECT_EQ(listener->calls, std::vector<std::string>{"invalidInputSamplerate 0 44100"});
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning), std::vector<std::string>{warning});

    rig.clock.advance(std::chrono::seconds(300));
    c->process(rateFrame(0, 44100));
    EXPECT_EQ(listener->calls.size(), 1u) << "not again within 300 s";
    // One millisecond past 300 s since the last report is enough for a second one.
    rig.clock.advance(std::chrono::milliseconds(1));
    c->process(rateFrame(0, 44100));
    EXPECT_EQ(listener->calls.size(), 2u);
}

TEST_F(ExoCardBaseTest, RatesNearTheStandardsAreStoredAsThemAndClearTheInvalidTime)
{
    rig.settings->reportRate = false;
    auto c = card();
    c->process(rateFrame(0, 44100));
    rig.clock.advance(std::chrono::seconds(9));
    c->process(rateFrame(0, 48010)); // stored as 48000, the invalid time is forgotten
    c->process(rateFrame(0, 44100)); // a new first sighting
    rig.clock.advance(std::chrono::seconds(5));
    // 14 s after the very first 44100 but 5 s after the return to it: if 48010 had not cleared the
    // time, this would already be reported.
    c->process(rateFrame(0, 44100));
    EXPECT_TRUE(listener->calls.empty()) << "only 5 s since the rate turned invalid again";
    rig.clock.advance(std::chrono::seconds(6));
    c->process(rateFrame(0, 44100));
    EXPECT_EQ(listener->calls, std::vector<std::string>{"invalidInputSamplerate 0 44100"});

    // 24 Hz or less is no rate; a rate within 26 Hz of the stored one is not checked.
    auto other = card();
    other->process(rateFrame(1, 96020));
    // Resets the stored rate from 96000 to 0, which is what brings the following 25 Hz within
    // range of the stored value.
    other->process(rateFrame(1, 20));
    other->process(rateFrame(1, 25));
    rig.clock.advance(std::chrono::hours(1));
    other->process(rateFrame(1, 25));
    // The one call counted here came from the first card, as both cards share the listener.
    EXPECT_EQ(listener->calls.size(), 1u) << "25 Hz is within 26 Hz of the stored 0";
    // 26 Hz away from the stored 0 is just far enough to be checked, so the ten seconds start here
    // and the report follows after 11 s.
    other->process(rateFrame(1, 26));
    rig.clock.advance(std::chrono::seconds(11));
    other->process(rateFrame(1, 26));
    EXPECT_EQ(listener->calls.back(), "invalidInputSamplerate 1 26");
}

TEST_F(ExoCardBaseTest, DispatchRunsCommonStepThenHandlersInOrderThenTheCard)
{
    // Declared before the card because the handlers it holds write through a pointer to this
    // vector.
    std::vector<std::string> handlerTrace;
    auto first = std::make_shared<RecordingHandler>("first", 41, &handlerTrace);
    auto second = std::make_shared<RecordingHandler>("second", 42, &handlerTrace);
    TestCard<8> c(ExoCardType::Aes, rig, listener, {first, second});

    c.process(exoFrame(33, 0, {0}));
    EXPECT_TRUE(handlerTrace.empty()) << "the common step took it";

    // Type 41 stops at the first handler and 42 at the second. Both decline 60, which the card
    // takes, and 40, which nobody takes and which ends in the warning.
    c.process(exoFrame(41, 0, {}));
    c.process(exoFrame(42, 0, {}));
    c.process(exoFrame(60, 0, {}));
    c.process(exoFrame(40, 0, {}));
    EXPECT_EQ(handlerTrace, (std::vector<std::string>{"first 41", "first 42", "second 42", "first 60", "second 60",
                                                      "first 40", "second 40"}));
    // The card is offered only what both handlers declined, so 41 and 42 are absent.
    EXPECT_EQ(c.trace, (std::vector<std::string>{"processCardMessage 60", "processCardMessage 40"}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning),
              std::vector<std::string>{"Unable to handle received message with type: 40 Card type: 23"});
}
