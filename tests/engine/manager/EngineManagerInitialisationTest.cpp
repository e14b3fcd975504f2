/*
 * Checks what an EMS::EngineManager hands to its messenger while it is built, while it polls, and
 * when meters or meter filters are set up again. The manager comes into being at the first
 * manager() call, so a test that wants a cold boot must clear warmBoot before that. Traffic is
 * seen in two ways: wire.messenger->handed keeps the messages in the order of the calls, while
 * wire.sent() switches sending on and drains the queues, which shows the order and merging on the
 * wire. Tests that count later traffic clear handed first, because building the manager fills it
 * too.
 */
#include "tests/engine/manager/EngineManagerFixture.h"

#include "engine/mirror/EngineMeterFilterWrapper.h"
#include "engine/mirror/IEngineMeterFilter.h"
#include "engine/mirror/IMeterStore.h"
#include "engine/mirror/SoloChannel.h"
#include "engine/protocol/MeterList.h"
#include "engine/protocol/OscParser.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMeterList.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QSet>
#include <QSignalSpy>

using EMS::ConsoleMessage;
using EMS::EngineMessage;

namespace {

// Googletest makes a new object of this class for each test, so no manager, setting or recorded
// message passes from one test to the next.
class EngineManagerInitialisationTest : public ::testing::Test, public EngineManagerFixture
{
protected:
    // The indexes come back in ascending order, so callers can compare positions as well as count
    // messages. They point into handed and mean nothing after it is cleared.
    QList<int> handedTo(quint16 channel, quint16 band, EngineMessage::EngineModule module, quint8 parameter) const
    {
        return wire.messenger->indexesOf(channel, band, module, parameter);
    }
};

// A meter filter that counts what it is given.
class CountingMeterFilter : public Kestrune::Engine::IEngineMeterFilter
{
public:
    int storesSet = 0;
    // Held weakly so that the filter does not keep the store alive; expired() then tells a test
    // whether the store's owner is gone.
    std::weak_ptr<Kestrune::Engine::IMeterStore> store;
    void setMeterStore(std::weak_ptr<Kestrune::Engine::IMeterStore> given) override
    {
        // Counted apart from the pointer, so that a second hand-over of the same store would still
        // show.
        ++storesSet;
        store = std::move(given);
    }
    void receiveMeterData(quint32, quint8, quint8) override {}
    void receiveResetMeter(quint32) override {}
    void receiveResetAllMeters() override {}
};

} // namespace

TEST_F(EngineManagerInitialisationTest, ColdBootSendsTheWholeInitialStateInOrder)
{
    // Has to come before manager(), which reads warmBoot only when it builds the manager.
    warmBoot = false;
    LogCapture log;
    QElapsedTimer elapsed;
    elapsed.start();
    manager();
    // The pause happens inside the constructor, so the time around manager() includes it. A slow
    // machine can only lengthen the measured time, never make this lower bound fail.
    EXPECT_GE(elapsed.elapsed(), 100) << "a cold boot gives the engine a pause first";
    EXPECT_TRUE(log.contains(QtDebugMsg, "EMS: Cold boot. Initialising all channels"));

    // The mirrors send while they are built; the initialisation starts with the I/O write.
    const QList<EngineMessage>& handed = wire.messenger->handed;
    // This write must occur exactly once, because its index is the anchor for all positions
    // checked below.
    const QList<int> io = handedTo(0, 0, EngineMessage::IOmodule, 245);
    ASSERT_EQ(io.size(), 1);
    const int start = io.first();
    EXPECT_EQ(handed.at(start).dataWord(0), 1u);
    // Guards the at(start + 1) calls, which need an index inside the list.
    ASSERT_LT(start + 1, handed.size());
    EXPECT_EQ(handed.at(start + 1).header(), EngineMessage::makeHeader(0, 0, EngineMessage::System, 37));
    EXPECT_EQ(handed.at(start + 1).dataWord(0), 0u);

    // The first input's state, the last effect slot, the solo buses and the no-solo source
    // come in that order; the update rate closes the initialisation.
    auto firstAfter = [&](int after, quint16 channel, EngineMessage::EngineModule module, quint8 parameter) {
        // The indexes ascend, so the first one beyond after is the nearest later message to that
        // address.
        for (int i : handedTo(channel, 0, module, parameter)) {
            if (i > after)
                return i;
        }
        // A message that is not found gives -1, which breaks the chain of comparisons below: a
        // missing lastEffect fails the check that firstInput lies before it.
        return -1;
    };
    int firstInput = -1;
    // Starts behind the two writes already checked. Channel 0 alone does not mark the first input,
    // since the I/O, System and Meters writes use channel 0 too; the module has to be a channel
    // module as well.
    for (int i = start + 2; i < handed.size() && firstInput < 0; ++i) {
        const auto header = handed.at(i).header();
        if (header.channel() == 0 && EngineMessage::isChannelModule(header.module()))
            firstInput = i;
    }
    // The eight effect slots lie four channels apart from 205 on, so slot 7 is at 205 + 28 = 233.
    const int lastEffect = firstAfter(firstInput, 205 + 4 * 7, EngineMessage::Input, EngineMessage::InputSource);
    const int soloBus = firstAfter(lastEffect, 200, EngineMessage::Input, EngineMessage::InputTrim);
    const int lastSoloBus = firstAfter(soloBus, 202, EngineMessage::Input, EngineMessage::InputTrim);
    const QList<int> rates = handedTo(0, 0, EngineMessage::Meters, EngineMessage::UpdateRate);
    ASSERT_EQ(rates.size(), 1);
    EXPECT_FLOAT_EQ(handed.at(rates.first()).dataFloat(0), 0.05f);
    EXPECT_LT(start + 1, firstInput);
    EXPECT_LT(firstInput, lastEffect);
    EXPECT_LT(lastEffect, soloBus);
    EXPECT_LT(soloBus, lastSoloBus);
    EXPECT_LT(lastSoloBus, rates.first());
    // Then the meter list: nothing of it comes before the update rate.
    for (int i = 0; i < rates.first(); ++i)
        ASSERT_NE(handed.at(i).header().module(), EngineMessage::Meters) << i;
    // The second manager() call returns the object built above; it does not boot again.
    EXPECT_TRUE(manager().meterList()->isRunning());

    // On the wire the in-order System write goes before the coalesced I/O write.
    const QList<EngineMessage> sent = wire.sent();
    int systemAt = -1, ioAt = -1;
    for (int i = 0; i < sent.size(); ++i) {
        // Clears the low 16 bits of the header before comparing, so that only the address counts:
        // a header ending in 0x0010 is compared as if it ended in 0x0000.
        const auto header = EngineMessage::EngineHeader(quint64(sent.at(i).header()) & ~quint64(0xFFFF));
        if (header == EngineMessage::makeHeader(0, 0, EngineMessage::System, 37))
            systemAt = i;
        if (header == EngineMessage::makeHeader(0, 0, EngineMessage::IOmodule, 245))
            ioAt = i;
    }
    // Both must have been found first, since a systemAt of -1 would pass the order check below
    // without proving anything.
    ASSERT_GE(systemAt, 0);
    ASSERT_GE(ioAt, 0);
    EXPECT_LT(systemAt, ioAt);
}

TEST_F(EngineManagerInitialisationTest, WarmBootSendsOnlyTheSoloBusesAndTheMeterSetUp)
{
    LogCapture log;
    QElapsedTimer elapsed;
    elapsed.start();
    manager();
    // The counterpart of the cold boot's lower bound: a warm boot has no pause. This one is an
    // upper limit on real time, so a heavily loaded machine can affect it.
    EXPECT_LT(elapsed.elapsed(), 100);
    EXPECT_TRUE(log.contains(QtDebugMsg, "EMS: Warm boot. Not initialising channels"));
    EXPECT_FALSE(log.contains(QtDebugMsg, "EMS: Cold boot. Initialising all channels"));

    EXPECT_TRUE(handedTo(0, 0, EngineMessage::IOmodule, 245).isEmpty());
    EXPECT_TRUE(handedTo(0, 0, EngineMessage::System, 37).isEmpty());
    // Runs over the same slot addresses as the cold boot, 205, 209 and so on up to 233, and
    // expects none of them to be written.
    for (quint16 slot = 0; slot < 8; ++slot)
        EXPECT_TRUE(handedTo(205 + 4 * slot, 0, EngineMessage::Input, 0).isEmpty()) << "no effect slot state";
    EXPECT_FALSE(handedTo(200, 0, EngineMessage::Input, EngineMessage::InputTrim).isEmpty()) << "solo bus state";
    EXPECT_EQ(handedTo(0, 0, EngineMessage::Meters, EngineMessage::UpdateRate).size(), 1);
    EXPECT_TRUE(manager().meterList()->isRunning());
    // Both polls start with the manager itself; no call to pollStatus is needed.
    EXPECT_TRUE(manager().codeDatesPolling());
    EXPECT_TRUE(manager().sampleRatesPolling());
}

TEST_F(EngineManagerInitialisationTest, TheIoMeterTapsFollowTheTableOrder)
{
    using P = ConsoleMessage;
    // A stretch of neighbouring taps with one port and one direction; count is its length in the
    // table.
    struct Run
    {
        P::AudioPort port;
        bool input;
        int count;
    };
    // The runs of the table; the EXO runs alternate between the two slots.
    const QList<Run> runs{{P::LocalPort, true, 24},      {P::LocalPort, false, 14},     {P::LocalAesPort, false, 2},
                          {P::LocalAesPort, true, 2},    {P::PortixMadiPort, true, 48}, {P::PortixMadiPort, false, 48},
                          {P::OscillatorPort, true, 17}, {P::Exo1Port, true, 128},      {P::Exo1Port, false, 128}};
    const auto taps = EMS::EngineManager::ioMeterTaps();
    // The sum of the runs: 24 + 14 + 2 + 2 + 48 + 48 + 17 + 128 + 128 = 411. The assertion also
    // keeps the indexing below inside the table.
    ASSERT_EQ(taps.size(), 411u);

    // Counts on across the runs and is not reset between them, so each run is checked at its place
    // in the whole table.
    std::size_t at = 0;
    for (const Run& run : runs) {
        for (int i = 0; i < run.count; ++i, ++at) {
            SCOPED_TRACE(at);
            const auto& tap = taps[at];
            EXPECT_EQ(tap.input, run.input);
            if (run.port == P::Exo1Port) {
                // Even positions belong to the first slot and odd ones to the second, and each
                // pair shares a socket. Position 5 is socket 2 of Exo2Port; the last position,
                // 127, is socket 63 of Exo2Port.
                EXPECT_EQ(tap.port, i % 2 ? P::Exo2Port : P::Exo1Port);
                EXPECT_EQ(tap.socket, i / 2);
            } else {
                EXPECT_EQ(tap.port, run.port);
            }
        }
    }
    // The local outputs are the second run, at indexes 24 to 37. Their sockets are checked one by
    // one because they are not continuous: they jump from 11 to 20.
    QList<quint16> localOutputs;
    for (std::size_t i = 24; i < 38; ++i)
        localOutputs << taps[i].socket;
    EXPECT_EQ(localOutputs, (QList<quint16>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20, 21}));

    EXPECT_EQ(taps.front().header(), EngineMessage::makeHeader(0, 10, EngineMessage::IOmodule, 206));
    EXPECT_EQ(taps[24].header().parameter(), 200) << "output taps";
    // The last tap is socket 63 of the second EXO slot, an output, hence channel 63, band 33 and
    // the output parameter 200.
    EXPECT_EQ(taps.back().header(), EngineMessage::makeHeader(63, 33, EngineMessage::IOmodule, 200));
}

TEST_F(EngineManagerInitialisationTest, EveryTapIsSubscribedUnderTheIdOfItsAddress)
{
    EMS::OscParser parser;
    // Gives the list the chance to hand over what it still has to send, before the slot messages
    // are collected from handed.
    manager().meterList()->checkNeedsSending();
    QSet<quint64> assigned;
    for (const EngineMessage& message : wire.messenger->handed) {
        // A slot message carries the address of the tap it subscribes as its data, so the data is
        // read back as a header.
        if (message.header().module() == EngineMessage::Meters && message.header().parameter() == EngineMessage::Slot)
            assigned << quint64(message.dataAsHeader());
    }

    QSet<unsigned int> ids;
    for (const auto& tap : EMS::EngineManager::ioMeterTaps()) {
        // The direction chooses the parameter of the key. Without that, input 0 and output 0 of
        // the local port would be given the same path.
        const ConsoleMessage key(ConsoleMessage::IoMessage, short(tap.socket), tap.port, 0,
                                 tap.input ? ConsoleMessage::LeftMeter : ConsoleMessage::OutputLeftMeter, QVariant(0));
        EXPECT_TRUE(assigned.contains(tap.header())) << key.description().toStdString();
        ids << EMS::MeterList::meterIdOfPath(parser.oscPath(&key));
    }
    // The set drops duplicates, so a repeated path or two paths with the same id would leave fewer
    // than 411 entries.
    EXPECT_EQ(ids.size(), 411) << "every tap has its own address";
    const ConsoleMessage first(ConsoleMessage::IoMessage, 0, ConsoleMessage::LocalPort, 0, ConsoleMessage::LeftMeter,
                               QVariant(0));
    EXPECT_EQ(parser.oscPath(&first), QByteArray("/io/local/input/0/meter"));
}

TEST_F(EngineManagerInitialisationTest, PollsRunWithoutAnImmediateTickAndCoalesceWhileSendingIsOff)
{
    manager();
    // Removes the traffic of the build, so that only the ticks made by hand below are counted.
    wire.messenger->handed.clear();
    // Five seconds of ticks without a reply.
    for (int tick = 1; tick <= 10; ++tick) {
        // The ticks are called directly instead of waiting for timers, with one sample rate tick
        // to every two code date ticks.
        manager().requestCodeDates();
        if (tick % 2 == 0)
            manager().requestSampleRates();
    }
    EXPECT_EQ(handedTo(0, 0, EngineMessage::System, EngineMessage::StatusBlock).size(), 10);
    // The expected order as well as the set of ports; the last check of this test compares the
    // list element by element.
    const QList<quint16> ports{0, 1, 2, 20, 21, 32, 33};
    int requests = 0;
    for (const EngineMessage& message : wire.messenger->handed) {
        const auto header = message.header();
        if (header.module() != EngineMessage::System || header.parameter() != EngineMessage::SampleRate)
            continue;
        ++requests;
        EXPECT_EQ(header.channel(), 0);
        EXPECT_TRUE(ports.contains(header.band()));
        EXPECT_EQ(message.statusCode(), EngineMessage::Request);
        EXPECT_EQ(message.dataWord(0), 0u);
    }
    // Five sample rate ticks with one request for each of the seven ports: 5 * 7 = 35. In handed
    // nothing is merged yet.
    EXPECT_EQ(requests, 35);

    const QList<EngineMessage> sent = wire.sent();
    int statusBlocks = 0;
    QList<quint16> rates;
    for (const EngineMessage& message : sent) {
        const auto header = message.header();
        if (header.module() != EngineMessage::System)
            continue;
        statusBlocks += header.parameter() == EngineMessage::StatusBlock;
        if (header.parameter() == EngineMessage::SampleRate)
            rates << header.band();
    }
    // Requests to the same address merge while they wait: ten status requests leave as one, and 35
    // rate requests as seven, one for each port in the order of the first tick.
    EXPECT_EQ(statusBlocks, 1);
    EXPECT_EQ(rates, ports);
}

TEST_F(EngineManagerInitialisationTest, TheCodeDatePollStopsAtTheFirstTickAfterBothDates)
{
    EMS::EngineManager& engine = manager();
    EXPECT_TRUE(engine.codeDatesPolling());
    auto statusBlock = [](QByteArray bytes) {
        EngineMessage block(0, 0, EngineMessage::System, EngineMessage::StatusBlock, true);
        block.setData(bytes);
        return block;
    };
    // Only the SHARC date: the poll goes on.
    engine.receiveEngineMessage(statusBlock(QByteArray::fromHex("0000000000150321000000000000")));
    wire.messenger->handed.clear();
    engine.requestCodeDates();
    EXPECT_TRUE(engine.codeDatesPolling());
    EXPECT_EQ(handedTo(0, 0, EngineMessage::System, EngineMessage::StatusBlock).size(), 1);

    // Bytes 5 to 7 hold 15 03 21 and bytes 9 to 11 hold 10 05 22, so both dates are now known.
    engine.receiveEngineMessage(statusBlock(QByteArray::fromHex("000000000015032100100522")));
    EXPECT_TRUE(engine.codeDatesPolling()) << "the reply itself does not stop the poll";
    wire.messenger->handed.clear();
    // The tick looks at the dates before it asks. With both present it ends the poll and hands
    // over nothing.
    engine.requestCodeDates();
    EXPECT_FALSE(engine.codeDatesPolling());
    EXPECT_TRUE(wire.messenger->handed.isEmpty());
}

TEST_F(EngineManagerInitialisationTest, MeterFiltersAreWrappedAndReleasedLater)
{
    EMS::EngineManager& engine = manager();
    engine.installMeterFilter(nullptr);
    EXPECT_EQ(engine.meterFilter(), nullptr);

    auto first = std::make_shared<CountingMeterFilter>();
    engine.installMeterFilter(first);
    ASSERT_NE(engine.meterFilter(), nullptr);
    EXPECT_EQ(first->storesSet, 1);
    // Watches the wrapper that the manager made, not the test's own filter, which lives on through
    // first.
    QSignalSpy destroyed(engine.meterFilter().get(), &QObject::destroyed);

    auto second = std::make_shared<CountingMeterFilter>();
    engine.installMeterFilter(second);
    // Replacing a filter gives the old one no further store; its count stays at 1.
    EXPECT_EQ(first->storesSet, 1);
    EXPECT_EQ(second->storesSet, 1);
    EXPECT_EQ(destroyed.count(), 0) << "released through deleteLater, not at once";
    // No event loop runs here, so the deferred deletion has to be delivered by hand; until then
    // the old wrapper stays alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(destroyed.count(), 1);
    // The first store goes with its wrapper while the second remains, so each installed filter has
    // a store of its own.
    EXPECT_TRUE(first->store.expired());
    EXPECT_FALSE(second->store.expired());

    engine.installMeterFilter(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second->store.expired());
}

TEST_F(EngineManagerInitialisationTest, StartMetersResendsTheRateAndRestartsTheList)
{
    EMS::EngineManager& engine = manager();
    // Building the manager has already sent the rate once; without this the count below would be
    // 2.
    wire.messenger->handed.clear();
    engine.startMeters();
    const QList<int> rates = handedTo(0, 0, EngineMessage::Meters, EngineMessage::UpdateRate);
    ASSERT_EQ(rates.size(), 1);
    EXPECT_FLOAT_EQ(wire.messenger->handed.at(rates.first()).dataFloat(0), 0.05f);
    EXPECT_FALSE(handedTo(0, 0, EngineMessage::Meters, EngineMessage::Count).isEmpty());
    EXPECT_TRUE(engine.meterList()->isRunning());
}
