/*
 * Feeds console messages to a DynamicsModule and checks the engine messages and standing meters
 * that come out, so each test pins one part of the translation. The sender keeps messages in the
 * order sent, and many checks go by index, so the order of the sends is part of what is tested.
 * Bands 0 to 2 belong to the first processor and band 3 to the second, whose mode change makes
 * later messages for it wait in a DynamicsMessageQueue. The last test drives that queue alone and
 * lets the event loop run the replay.
 */
#include "engine/mirror/DynamicsMessageQueue.h"
#include "engine/mirror/DynamicsModule.h"

#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/RecordingEngineMessageSender.h"
#include "tests/support/RecordingMeterList.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using EMS::DynamicsModule;
using EMS::EngineMessage;
using Kestrune::Engine::ModuleRoute;
using MirrorTest::channelMessage;
using MirrorTest::header;

namespace {

// Left leg of the strip, channel 30; the right leg is C + 1, channel 31.
constexpr quint16 C = 30;

class DynamicsModuleTest : public ::testing::Test
{
protected:
    // Drops whatever the constructor sent, so index 0 is the first message the test itself causes.
    // The meters are not cleared: those added by the constructor stay visible in meters.current().
    std::unique_ptr<DynamicsModule> make(bool stereo)
    {
        // eqOutput is the dynamics' own source, to which the key falls back when none is chosen.
        auto module = std::make_unique<DynamicsModule>(sender, &meters, stereo, C, 15, eqOutput, false, nullptr);
        sender->clear();
        return module;
    }
    // The route travels beside the message, not in it; only the key input test passes one.
    void receive(DynamicsModule& module, int band, int parameter, const QVariant& value,
                 EngineMessage::EngineHeader route = 0)
    {
        module.receiveConsoleMessage(channelMessage(ConsoleMessage::DynamicsModule, band, parameter, value), route);
    }
    // The band states last sent to c, by band.
    QMap<int, int> bandStates() const
    {
        // A later message for a band overwrites the earlier one, and a band that got none has no
        // entry. Comparing the whole map therefore also proves which bands were left alone since
        // the last clear().
        QMap<int, int> states;
        for (const auto& sent : sender->sent) {
            if (sent.channel == C && sent.parameter == EngineMessage::DynMonitorMode)
                states[sent.band] = sent.intValue();
        }
        return states;
    }

    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    // Handed to the module as a plain pointer, so it has to outlive the module; modules are locals
    // of the test body and go before the fixture does.
    RecordingMeterList meters;
    const ModuleRoute eqOutput{ C, EngineMessage::EQ, 206 };
};

TEST_F(DynamicsModuleTest, LevelsAreLinearAndClamped)
{
    // Each level goes out twice, so three levels give six messages and the pairs start at indexes
    // 0, 2 and 4. The gain of 50 dB is held at 40 dB, which is 10^(40/20) = 100 as a linear
    // factor.
    auto module = make(false);
    receive(*module, 0, ConsoleMessage::DynGain, 50.0f);
    receive(*module, 1, ConsoleMessage::DynRange, -120.0f);
    receive(*module, 3, ConsoleMessage::DynThreshold, -20.0f);
    ASSERT_EQ(sender->sent.size(), 6);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 0, EngineMessage::Dynamics, EngineMessage::DynGain));
    EXPECT_NEAR(sender->sent.at(0).floatValue(), 100.0f, 1e-3);
    // The range stops at -90 dB, about 0.00003. The tolerance must be this tight, or the 0.000001
    // of an unclamped -120 dB would pass as well.
    EXPECT_NEAR(sender->sent.at(2).floatValue(), EMS::EmsModule::dbToGain(-90.0f), 1e-9);
    EXPECT_NEAR(sender->sent.at(5).floatValue(), 0.1f, 1e-5);
}

TEST_F(DynamicsModuleTest, FirstProcessorModeSetsUpTheBandsWithoutSendingTheMode)
{
    auto module = make(false);
    // Addressed to band 1, yet it sets up all three bands of the first processor, and the
    // crossover switch is written on band 0.
    receive(*module, 1, ConsoleMessage::DynMode, 4);
    for (const auto& sent : sender->sent)
        EXPECT_NE(sent.parameter, EngineMessage::DynMode);
    // Multiband: the crossovers work.
    EXPECT_EQ(sender->to(C, 0, EngineMessage::Dynamics, EngineMessage::EqBandBypass).last().intValue(), 0);
    // Band 3 can hold a 244 meter of its own for the second processor, so the count is limited to
    // bands 0 to 2.
    int bandMeters = 0;
    for (const auto& standing : meters.current())
        bandMeters += standing.key.parameter() == 244 && standing.key.band() < 3;
    EXPECT_EQ(bandMeters, 3);

    // Back to one band: the crossovers are bypassed, bands 1 and 2 go to state 2, and band 0 gets
    // no state message at all.
    sender->clear();
    receive(*module, 0, ConsoleMessage::DynMode, 0);
    EXPECT_EQ(sender->to(C, 0, EngineMessage::Dynamics, EngineMessage::EqBandBypass).last().intValue(), 1);
    EXPECT_EQ(bandStates(), (QMap<int, int>{ { 1, 2 }, { 2, 2 } }));
}

TEST_F(DynamicsModuleTest, MultibandBandStatesFollowListen)
{
    // States as they show up here: 0 for a band at work, 1 for a band switched off, 2 for a band
    // left out while another is listened to. The sender is not cleared between the steps, so each
    // map holds the latest state from any step so far.
    auto module = make(false);
    receive(*module, 0, ConsoleMessage::DynMode, 4);
    receive(*module, 0, ConsoleMessage::BlockOn, true);
    EXPECT_EQ(bandStates(), (QMap<int, int>{ { 0, 0 }, { 1, 0 }, { 2, 0 } }));

    receive(*module, 1, ConsoleMessage::DynListen, true);
    EXPECT_EQ(bandStates(), (QMap<int, int>{ { 0, 2 }, { 1, 0 }, { 2, 2 } }));

    // Listen is still on for band 1, but its own switch wins and takes it to state 1.
    receive(*module, 1, ConsoleMessage::DynOn, false);
    EXPECT_EQ(bandStates()[1], 1);

    // The block switch overrides both listen and the band switches: all three bands end at 1.
    receive(*module, 0, ConsoleMessage::BlockOn, false);
    EXPECT_EQ(bandStates(), (QMap<int, int>{ { 0, 1 }, { 1, 1 }, { 2, 1 } }));
}

TEST_F(DynamicsModuleTest, ThirdBandModeAndSingleMode)
{
    auto module = make(false);
    // In mode 5 only band 2 works, so switching the block on still leaves bands 0 and 1 at state
    // 1.
    receive(*module, 0, ConsoleMessage::DynMode, 5);
    sender->clear();
    receive(*module, 0, ConsoleMessage::BlockOn, true);
    EXPECT_EQ(bandStates(), (QMap<int, int>{ { 0, 1 }, { 1, 1 }, { 2, 0 } }));

    // Mode 1 uses a single band. Clearing after the mode change leaves just the effect of the
    // block switch, which now reaches band 0 alone.
    receive(*module, 2, ConsoleMessage::DynMode, 1);
    sender->clear();
    receive(*module, 0, ConsoleMessage::BlockOn, false);
    EXPECT_EQ(bandStates(), (QMap<int, int>{ { 0, 1 } }));
}

TEST_F(DynamicsModuleTest, KeyRouteIsSentOnlyWhenItChanges)
{
    auto module = make(true);
    const auto key = header(50, 0, EngineMessage::Input, 206);
    // Four messages: the key select pair first, then the route pair. The second processor is band
    // 3 for key select, but its key input is band 1, parameter 0. Both routes carry the same
    // header, even on a stereo strip.
    receive(*module, 3, ConsoleMessage::DynKeyInput, 0, key);
    ASSERT_EQ(sender->sent.size(), 4);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 3, EngineMessage::Dynamics, EngineMessage::DynKeySelect));
    EXPECT_EQ(sender->sent.at(0).intValue(), 1);
    EXPECT_TRUE(sender->sent.at(2).hasAddress(C, 1, EngineMessage::Dynamics, 0));
    EXPECT_EQ(sender->sent.at(2).headerValue(), quint64(key));
    EXPECT_EQ(sender->sent.at(3).headerValue(), quint64(key));

    // The same route again sends nothing, not even the key select.
    sender->clear();
    receive(*module, 3, ConsoleMessage::DynKeyInput, 0, key);
    EXPECT_TRUE(sender->sent.isEmpty());

    // A fader point keys from that strip's EQ; no key keys from the dynamics' own source.
    receive(*module, 3, ConsoleMessage::DynKeyInput, 0, header(50, 0, EngineMessage::Fader, 206));
    EXPECT_EQ(sender->sent.last().headerValue(), quint64(header(50, 0, EngineMessage::EQ, 206)));
    receive(*module, 3, ConsoleMessage::DynKeyInput, 0, 0);
    // Each key change adds four messages, so the fourth from the end is the first key select, now
    // 0 for the own source.
    EXPECT_EQ(sender->sent.at(sender->sent.size() - 4).intValue(), 0);
    EXPECT_EQ(sender->sent.last().headerValue(), quint64(eqOutput.left()));
}

TEST_F(DynamicsModuleTest, LegsAreLinkedWhenStereo)
{
    auto module = make(false);
    // Unlinked legs each name themselves, 30 and 31; linked legs name each other, 31 and 30. The
    // sender is not cleared here, so the indexes run on through the whole test.
    module->setStereo(false);
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 0, EngineMessage::Dynamics, EngineMessage::DynLink));
    EXPECT_EQ(sender->sent.at(0).intValue(), C);
    EXPECT_EQ(sender->sent.at(1).intValue(), C + 1);

    module->setStereo(true);
    EXPECT_EQ(sender->sent.at(2).intValue(), C + 1);
    EXPECT_EQ(sender->sent.at(3).intValue(), C);
    EXPECT_TRUE(sender->sent.at(3).overridable);

    // The second argument makes the link messages non-overridable, unlike those from setStereo().
    module->sendDynamicsLink(true, true);
    EXPECT_FALSE(sender->sent.last().overridable);

    // The three pairs above already make six, so a link message from the console adds nothing.
    receive(*module, 0, ConsoleMessage::DynLink, 1);
    EXPECT_EQ(sender->sent.size(), 6);
}

TEST_F(DynamicsModuleTest, SecondProcessorModeHoldsItsMessagesUntilTheReplay)
{
    auto module = make(false);
    // Unlike the first processor, the second does send its mode to the engine. The change also
    // starts the hold and moves the band 3 meter to parameter 209.
    receive(*module, 3, ConsoleMessage::DynMode, 2);
    ASSERT_TRUE(module->messageQueue()->isActive());
    EXPECT_EQ(sender->to(C, 3, EngineMessage::Dynamics, EngineMessage::DynMode).last().intValue(), 2);
    EXPECT_EQ(meters.current().last().header, quint64(header(C, 3, EngineMessage::Dynamics, 209)));

    sender->clear();
    receive(*module, 3, ConsoleMessage::DynRatio, 4.0f);
    receive(*module, 0, ConsoleMessage::DynRatio, 2.0f); // first processor: at once
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_EQ(sender->sent.at(0).band, 0);

    // Runs the replay by hand instead of waiting for the hold to end. The stored ratio goes back
    // through the module and comes out as the third and fourth message.
    module->messageQueue()->processConsoleMessages();
    ASSERT_EQ(sender->sent.size(), 4);
    EXPECT_TRUE(sender->sent.at(2).hasAddress(C, 3, EngineMessage::Dynamics, EngineMessage::DynRatio));
    EXPECT_FALSE(module->messageQueue()->isActive());

    receive(*module, 3, ConsoleMessage::DynMode, 0);
    EXPECT_EQ(meters.current().last().header, quint64(header(C, 3, EngineMessage::Dynamics, 208)));
}

TEST_F(DynamicsModuleTest, SecondProcessorSwitchAndKeyListen)
{
    auto module = make(false);
    receive(*module, 3, ConsoleMessage::DynOn, true);
    EXPECT_EQ(sender->to(C, 3, EngineMessage::Dynamics, EngineMessage::DynMonitorMode).last().intValue(), 0);

    sender->clear();
    // Key listen is sent first and cannot be overridden. It then puts all four bands in state 1,
    // including band 3, which was at work.
    receive(*module, 3, ConsoleMessage::DynListen, true);
    ASSERT_FALSE(sender->sent.isEmpty());
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 3, EngineMessage::Dynamics, EngineMessage::DynKeyListen));
    EXPECT_FALSE(sender->sent.at(0).overridable);
    EXPECT_EQ(bandStates(), (QMap<int, int>{ { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 } }));

    sender->clear();
    // Band 3 returns to 0 because it is still switched on. Band 0 stays at 1, as the first
    // processor was never switched on here, and bands 1 and 2 get no message.
    receive(*module, 3, ConsoleMessage::DynListen, false);
    EXPECT_EQ(bandStates(), (QMap<int, int>{ { 0, 1 }, { 3, 0 } }));
}

TEST_F(DynamicsModuleTest, MetersOfTheStripAndBandsOutOfRange)
{
    {
        auto module = make(true);
        QList<int> keys;
        // Packs parameter and band into one number, which works while bands stay below 10: 2443 is
        // parameter 244 on band 3.
        for (const auto& standing : meters.current())
            keys << standing.key.parameter() * 10 + standing.key.band();
        EXPECT_EQ(keys, (QList<int>{ 2400, 2410, 2440, 2443 }));
        EXPECT_EQ(meters.current().at(1).header, quint64(header(C + 1, 0, EngineMessage::Dynamics, 200)));

        // Valid bands are 0 to 3; messages for 4 and 7 are dropped without a send.
        receive(*module, 4, ConsoleMessage::DynGain, 10.0f);
        receive(*module, 7, ConsoleMessage::DynListen, true);
        EXPECT_TRUE(sender->sent.isEmpty());
    }
    // The inner scope has destroyed the module, which must take its meters down with it.
    EXPECT_TRUE(meters.current().isEmpty());
}

TEST_F(DynamicsModuleTest, SourceRouteChangeResendsTheKey)
{
    auto module = make(false);
    const ModuleRoute inputOutput(C, EngineMessage::Input, 206);
    // The new source goes out as left and right output, and the keys that fall back to it follow,
    // six messages in all. Setting the same route again sends nothing.
    module->setSourceModuleRoute(inputOutput);
    ASSERT_EQ(sender->sent.size(), 6);
    EXPECT_FALSE(sender->sent.at(0).overridable);
    EXPECT_EQ(sender->sent.at(1).headerValue(), quint64(inputOutput.right()));
    EXPECT_EQ(sender->sent.last().headerValue(), quint64(inputOutput.left()));
    module->setSourceModuleRoute(inputOutput);
    EXPECT_EQ(sender->sent.size(), 6);

    sender->clear();
    // initialise() sends its state even though nothing changed, and the last key uses the source
    // set above, not the one given at construction.
    module->initialise();
    EXPECT_FALSE(sender->sent.isEmpty());
    EXPECT_EQ(sender->sent.last().headerValue(), quint64(inputOutput.left()));
}

TEST(DynamicsMessageQueueTest, ReplaysStoredMessagesInOrderAfterTheHold)
{
    EMS::DynamicsMessageQueue queue;
    QSignalSpy spy(&queue, &EMS::DynamicsMessageQueue::processConsoleMessage);
    queue.activate();
    EXPECT_TRUE(queue.isActive());
    // Parameter, value and route all differ per message, so a wrong order or a route paired with
    // the wrong message would show.
    for (int i = 0; i < 3; ++i) {
        queue.storeConsoleMessage(channelMessage(ConsoleMessage::DynamicsModule, 3, 16 + i, i),
                                  header(quint16(i), 0, EngineMessage::Input, 206));
    }
    EXPECT_EQ(spy.count(), 0);

    // wait() returns once the event that emitted the signal is done, so a count of 3 right after
    // it means that the store is replayed in one go.
    ASSERT_TRUE(spy.wait(1000));
    ASSERT_EQ(spy.count(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto message = spy.at(i).at(0).value<ConsoleMessage>();
        EXPECT_EQ(message.parameter(), 16 + i);
        EXPECT_EQ(spy.at(i).at(1).value<EngineMessage::EngineHeader>(),
                  header(quint16(i), 0, EngineMessage::Input, 206));
    }
    EXPECT_FALSE(queue.isActive());

    // A second hold with nothing stored replays nothing, so the earlier messages did not stay in
    // the store, and the hold still ends.
    queue.activate();
    queue.processConsoleMessages();
    EXPECT_EQ(spy.count(), 3);
    EXPECT_FALSE(queue.isActive());
}

} // namespace
