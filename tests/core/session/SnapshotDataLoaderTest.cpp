/*
 * Runs the snapshot loader over a whole fixture console with recorders in place of its per-entity
 * loaders. Recorders, channels and the solo controller write to one log, so a recall can be
 * compared as a single ordered list with the one expectedWalk() builds from the same session. The
 * fixture opens a load on the context before each test, and a cancel on that context is what cuts
 * a walk short. Time is a counter moved by hand, which makes the measured step times exact.
 */
#include "tests/support/QStringPrinter.h"

#include "tests/core/session/SessionFixture.h"

#include "core/console/SoloController.h"
#include "core/effects/IEffect.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/io/SocketRegistry.h"
#include "core/loading/IMatrixInputDataLoader.h"
#include "core/processing/IAutomixer.h"
#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IGraphicEqualiserModel.h"
#include "core/session/SnapshotContext.h"
#include "core/session/SnapshotDataLoader.h"
#include "tests/support/FakeSession.h"
#include "tests/support/FakeSnapshotData.h"
#include "tests/support/FakeSocketInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingDataLoader.h"
#include "tests/support/TestSockets.h"

#include <gtest/gtest.h>

#include <functional>

using KestruneCore::IBusChannel;
using KestruneCore::IInputChannel;
using Kestrune::Core::ChannelMode;
using Kestrune::Common::ValueChangeReason;

namespace {

// Both the record's id and the id passed to the recall, so each load line in the log ends in 12.
constexpr quint64 SnapshotId = 12;

// Writes its lines in the form of the other recorders, so they fit into the expected walk. It
// implements loading only and has no part in a multi-edit.
class RecordingMatrixInputLoader : public Kestrune::Core::IMatrixInputDataLoader
{
public:
    explicit RecordingMatrixInputLoader(QStringList* log)
        : m_log(log)
    {
    }
    void loadDataTo(KestruneCore::IMatrixInput* input, const Kestrune::Core::SnapshotLoadContext& context) override
    {
        loaded.push_back(input);
        *m_log << QStringLiteral("matrixInput load %1").arg(context.snapshotId);
    }
    std::vector<KestruneCore::IMatrixInput*> loaded;

private:
    // Borrowed from the fixture, which declares the log ahead of this loader and so destroys it
    // later.
    QStringList* m_log;
};

// Turns the switch to the alternate source into a log line, which makes its place at the end of a
// complete recall, and its absence after a cancel, visible.
class AlternateSourceSolo : public KestruneCore::SoloController
{
public:
    explicit AlternateSourceSolo(QStringList* log)
        : m_log(log)
    {
    }
    void loadAlternateSourceForSnapshot() override { *m_log << QStringLiteral("alternateSource"); }

private:
    QStringList* m_log;
};

// Tells what a stereo-mode observer hears, reason included.
class ModeObserver : public Kestrune::Common::IValueChangeObserver<ChannelMode>
{
public:
    // The property takes ownership of the observer, so what it hears goes to a vector that the
    // test owns and can read and clear.
    explicit ModeObserver(std::vector<std::pair<ChannelMode, ValueChangeReason>>* heard)
        : m_heard(heard)
    {
    }
    void valueChanged(const ChannelMode& value, ValueChangeReason reason) override { m_heard->emplace_back(value, reason); }
    // Both forms record the same pair and drop the old value, so a test needn't know which of them
    // the property calls.
    void valueChanged(const ChannelMode& value, const ChannelMode&, ValueChangeReason reason) override
    {
        m_heard->emplace_back(value, reason);
    }

private:
    std::vector<std::pair<ChannelMode, ValueChangeReason>>* m_heard;
};

// Members are initialised in the order of their declaration. The log comes first because the
// recorders take its address, and the sockets, registry, solo controller and recorders precede the
// loader that is handed them.
class SnapshotDataLoaderTest : public SessionFixture
{
protected:
    template <typename Entity>
    std::shared_ptr<RecordingDataLoader<Entity>> recording(const char* label)
    {
        return std::make_shared<RecordingDataLoader<Entity>>(QString::fromLatin1(label), &log);
    }

    // Prepares what the members alone can't: sockets in each state a recall may meet, channels
    // that report the end of their load, and a context that is loading.
    SnapshotDataLoaderTest()
    {
        // One sender and one receiver each with a stored id, without one, and gone.
        senderInfo->recordId = 5;
        receiverInfo->recordId = 6;
        senderWithId->setSocketInfo(senderInfo);
        receiverWithId->setSocketInfo(receiverInfo);
        // The registry gets weak pointers; the fixture's members keep these sockets alive for the
        // whole test.
        for (const auto& sender : {senderWithoutId, senderWithId})
            registry->registerSocket(std::weak_ptr<KestruneCore::ISenderSocket>(sender));
        for (const auto& receiver : {receiverWithId, receiverWithoutId})
            registry->registerSocket(std::weak_ptr<KestruneCore::IReceiverSocket>(receiver));
        {
            // The last reference goes at the end of this block, which leaves an expired entry in
            // the registry. Its socket info carries the stored id 5, so only its absence, not a
            // missing id, can explain why it isn't recalled.
            auto gone = sockets.sender("gone", 9, 9);
            gone->setSocketInfo(senderInfo);
            registry->registerSocket(std::weak_ptr<KestruneCore::ISenderSocket>(gone));
        }

        // A channel's end of its data load announces its total mute again.
        std::vector<KestruneCore::IChannel*> channels(session->inputChannels().begin(), session->inputChannels().end());
        channels.push_back(session->masterChannel());
        channels.insert(channels.end(), session->busChannels().begin(), session->busChannels().end());
        channels.insert(channels.end(), session->matrixChannels().begin(), session->matrixChannels().end());
        // The line names no channel. Its place directly behind a load line tells which channel it
        // belongs to, and that each load is finished before the next begins.
        for (KestruneCore::IChannel* channel : channels)
            QObject::connect(channel, &KestruneCore::IChannel::totalMuteEnabledChanged, channel,
                             [this] { log << QStringLiteral("end"); });

        // A recall doesn't open the load itself: a context cancelled beforehand stays cancelled
        // throughout. So it has to be opened here.
        context.startSnapshotLoad(false);
    }

    // The two flags are keepUnsavedChanges, off, and setDefaultsForNewData, on.
    void load() { dataLoader.loadSnapshotDataTo(session, &context, {SnapshotId, false, true}); }

    // What a whole walk writes, in order, built from the session's own lists.
    QStringList expectedWalk(bool withAlternateSource = true) const
    {
        const QString load = QStringLiteral(" load %1").arg(SnapshotId);
        QStringList walk{QStringLiteral("automixer") + load};
        // Adds the lines for one kind of entity. Channels are bracketed and give two lines each,
        // "load 12" and "end"; everything else gives one.
        const auto repeat = [&](const char* label, std::size_t count, bool bracketed) {
            for (std::size_t i = 0; i < count; ++i) {
                walk << QString::fromLatin1(label) + load;
                if (bracketed)
                    walk << QStringLiteral("end");
            }
        };
        repeat("effect", session->effects().size(), false);
        repeat("controlGroup", session->controlGroupChannels().size(), false);
        repeat("inputChannel", session->inputChannels().size(), true);
        // One loader serves the master, the buses and the matrix channels, so they share a label
        // and the master adds the 1.
        repeat("busChannel", 1 + session->busChannels().size() + session->matrixChannels().size(), true);
        repeat("graphicEqualiser", std::size_t(session->graphicEqualisers()->graphicEqCount()), false);
        repeat("matrixInput", session->matrixInputs().size(), false);
        // One line for each direction although more sockets are registered: those without a stored
        // id and the gone one are passed over.
        repeat("senderSocket", 1, false);
        repeat("receiverSocket", 1, false);
        // A cancelled recall never reaches this step.
        if (withAlternateSource)
            walk << QStringLiteral("alternateSource");
        return walk;
    }

    QStringList log;
    // Read by the loader through the last constructor argument. It stands still unless a test
    // moves it, so a step takes 0 ms by default.
    qint64 now = 0;
    TestSockets sockets;
    std::shared_ptr<FakeSocketInfo> senderInfo = std::make_shared<FakeSocketInfo>();
    std::shared_ptr<FakeSocketInfo> receiverInfo = std::make_shared<FakeSocketInfo>();
    std::shared_ptr<KestruneCore::SenderSocket> senderWithoutId = sockets.sender("s0", 1, 1);
    std::shared_ptr<KestruneCore::SenderSocket> senderWithId = sockets.sender("s5", 2, 2);
    std::shared_ptr<KestruneCore::ReceiverSocket> receiverWithId = sockets.receiver("r6", 3, 3);
    std::shared_ptr<KestruneCore::ReceiverSocket> receiverWithoutId = sockets.receiver("r0", 4, 4);
    std::shared_ptr<Kestrune::Core::SocketRegistry> registry = std::make_shared<Kestrune::Core::SocketRegistry>();
    AlternateSourceSolo solo{&log};

    std::shared_ptr<RecordingDataLoader<IInputChannel>> inputChannels = recording<IInputChannel>("inputChannel");
    std::shared_ptr<RecordingDataLoader<IBusChannel>> busChannels = recording<IBusChannel>("busChannel");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IControlGroupChannel>> groups =
        recording<KestruneCore::IControlGroupChannel>("controlGroup");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IGraphicEqualiser>> graphicEqs =
        recording<KestruneCore::IGraphicEqualiser>("graphicEqualiser");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IEffect>> effects = recording<KestruneCore::IEffect>("effect");
    std::shared_ptr<RecordingDataLoader<KestruneCore::ISenderSocket>> senders =
        recording<KestruneCore::ISenderSocket>("senderSocket");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IReceiverSocket>> receivers =
        recording<KestruneCore::IReceiverSocket>("receiverSocket");
    std::shared_ptr<RecordingDataLoader<Kestrune::Core::IAutomixer>> automixerLoader =
        recording<Kestrune::Core::IAutomixer>("automixer");
    std::shared_ptr<RecordingMatrixInputLoader> matrixInputs = std::make_shared<RecordingMatrixInputLoader>(&log);

    // Recorders that no test inspects by themselves are created in place. Those for parts of a
    // channel, such as "input" or "equaliser", write nothing during a recall here, because the
    // recorded channel loaders don't pass the work on; only multi-edit calls reach them. The clock
    // lambda reads the counter afresh each time.
    KestruneCore::SnapshotDataLoader dataLoader{inputChannels,
                                                busChannels,
                                                groups,
                                                recording<KestruneCore::IInput>("input"),
                                                recording<KestruneCore::IValvora>("valvora"),
                                                recording<KestruneCore::IInsert>("insert"),
                                                recording<KestruneCore::IOutput>("output"),
                                                recording<KestruneCore::IEqualiser>("equaliser"),
                                                recording<KestruneCore::IEqualiserBand>("equaliserBand"),
                                                recording<KestruneCore::IPassband>("passband"),
                                                recording<Kestrune::Core::IPanner>("panner"),
                                                recording<KestruneCore::IChannelBusSend>("channelBusSend"),
                                                recording<KestruneCore::IMultiBandDynamics>("multiBand"),
                                                recording<KestruneCore::IKeyedDynamics>("keyed"),
                                                recording<KestruneCore::IDynamicsProcessor>("processor"),
                                                graphicEqs,
                                                recording<Kestrune::Core::IGraphicEqualiserBand>("graphicEqualiserBand"),
                                                matrixInputs,
                                                recording<KestruneCore::IMatrixBusSend>("matrixBusSend"),
                                                effects,
                                                receivers,
                                                senders,
                                                automixerLoader,
                                                &solo,
                                                registry,
                                                [this] { return now; }};
    std::shared_ptr<FakeSnapshotData> record = FakeSnapshotData::make(SnapshotId, 3, QStringLiteral("Verse"));
    KestruneCore::SnapshotContext context{record};
};

} // namespace

TEST_F(SnapshotDataLoaderTest, WalksTheConsoleInItsFixedOrder)
{
    load();

    // Log lines carry a kind but no identity. The comparisons of pointers below add which object
    // was loaded at each place.
    EXPECT_EQ(log, expectedWalk());
    // Every list in its own order, the master before the buses and the matrix channels last.
    EXPECT_EQ(inputChannels->loaded, session->inputChannels());
    std::vector<IBusChannel*> buses{session->masterChannel()};
    buses.insert(buses.end(), session->busChannels().begin(), session->busChannels().end());
    buses.insert(buses.end(), session->matrixChannels().begin(), session->matrixChannels().end());
    EXPECT_EQ(busChannels->loaded, buses);
    EXPECT_EQ(effects->loaded, session->effects());
    EXPECT_EQ(matrixInputs->loaded, session->matrixInputs());
    ASSERT_EQ(graphicEqs->loaded.size(), std::size_t(session->graphicEqualisers()->graphicEqCount()));
    // The graphic equalisers are reached by index, so the count and the last one together show
    // that the walk runs up to the end.
    EXPECT_EQ(graphicEqs->loaded.back(),
              session->graphicEqualisers()->graphicEq(session->graphicEqualisers()->graphicEqCount() - 1));
    EXPECT_EQ(automixerLoader->loaded, std::vector<Kestrune::Core::IAutomixer*>{automixer.get()});
    // Sockets without a stored id are never recalled.
    EXPECT_EQ(senders->loaded, std::vector<KestruneCore::ISenderSocket*>{senderWithId.get()});
    EXPECT_EQ(receivers->loaded, std::vector<KestruneCore::IReceiverSocket*>{receiverWithId.get()});
    // The context is handed on unchanged.
    const Kestrune::Core::SnapshotLoadContext& handed = inputChannels->contexts.front();
    EXPECT_EQ(handed.snapshotId, SnapshotId);
    EXPECT_FALSE(handed.keepUnsavedChanges);
    EXPECT_TRUE(handed.setDefaultsForNewData);
}

TEST_F(SnapshotDataLoaderTest, ACancelAmongTheInputsSkipsTheRestButTheSockets)
{
    // The cancel arrives in the middle of the third input's load. That channel is still finished,
    // its "end" included, and the fourth isn't begun.
    inputChannels->onLoad = [this](IInputChannel* channel) {
        if (channel == session->inputChannels().at(2))
            context.cancelSnapshotLoad();
    };

    load();

    // Cuts the full walk after the third input: one automixer line, the effects and control groups
    // with one line each, then three inputs with two lines each, six in all. The socket lines are
    // appended by hand because sockets are recalled even after a cancel.
    QStringList expected = expectedWalk(false).mid(0, 1 + int(session->effects().size())
                                                          + int(session->controlGroupChannels().size()) + 3 * 2);
    expected << QStringLiteral("senderSocket load %1").arg(SnapshotId)
             << QStringLiteral("receiverSocket load %1").arg(SnapshotId);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(inputChannels->loaded.size(), 3u);
    EXPECT_TRUE(busChannels->loaded.empty());
    EXPECT_TRUE(graphicEqs->loaded.empty());
    EXPECT_TRUE(matrixInputs->loaded.empty());
}

TEST_F(SnapshotDataLoaderTest, MatrixChannelsEndInMonoWhetherOrNotTheRecallWasCancelled)
{
    // Real matrix channels are always mono; buses stand in for matrix channels stored as stereo.
    IBusChannel* stereo = session->busChannels().at(0);
    IBusChannel* mono = session->busChannels().at(1);
    // A separate console whose matrix list holds just these two buses, so the mono step can be
    // watched on channels that are able to be stereo.
    FakeSession console;
    console.matrices = {stereo, mono};
    std::vector<std::pair<ChannelMode, ValueChangeReason>> heardStereo;
    std::vector<std::pair<ChannelMode, ValueChangeReason>> heardMono;
    stereo->stereoModeProperty.addObserver(std::make_unique<ModeObserver>(&heardStereo));
    mono->stereoModeProperty.addObserver(std::make_unique<ModeObserver>(&heardMono));

    // The complete recall has to come first. The cancel ends the load the fixture opened and
    // nothing in the loop opens it again, so the other order would make both recalls cancelled
    // ones.
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        // Set anew in each round, because the recall before left the channel in mono.
        stereo->stereoModeProperty.setValue(ChannelMode::Stereo, false, ValueChangeReason::Direct);
        ASSERT_EQ(stereo->stereoModeProperty.value(), ChannelMode::Stereo);
        // Cleared after the switch to stereo, so that only what the recall itself announces is
        // counted.
        heardStereo.clear();
        heardMono.clear();
        if (cancelled)
            context.cancelSnapshotLoad();

        dataLoader.loadSnapshotDataTo(&console, &context, {SnapshotId, false, true});

        EXPECT_EQ(stereo->stereoModeProperty.value(), ChannelMode::Mono);
        using Heard = std::vector<std::pair<ChannelMode, ValueChangeReason>>;
        // One announcement with the reason Direct. The channel that was mono already hears
        // nothing, so the step reports real changes only.
        EXPECT_EQ(heardStereo, (Heard{{ChannelMode::Mono, ValueChangeReason::Direct}}));
        EXPECT_TRUE(heardMono.empty());
        // Nothing but the sockets and the mono step once cancelled; the alternate solo source
        // only for a recall that ran to its end.
        EXPECT_EQ(log.contains(QStringLiteral("alternateSource")), !cancelled);
        // The first round's "alternateSource" line would otherwise still be there and fail the
        // check of the cancelled round.
        log.clear();
    }
}

TEST_F(SnapshotDataLoaderTest, OnlyARecallSlowerThanTwoSecondsWritesItsBreakdown)
{
    // The limit is exclusive: a recall of exactly 2000 ms stays silent and one of 2001 ms is
    // written out.
    const struct
    {
        qint64 automixerMs;
        bool written;
    } cases[]{{2000, false}, {2001, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.automixerMs);
        // The whole delay falls into the first step of the walk. The counter isn't reset between
        // rounds and goes from 0 to 2000 to 4001, so the 2001 expected below also shows that times
        // are differences and not readings of the clock.
        automixerLoader->onLoad = [&](Kestrune::Core::IAutomixer*) { now += c.automixerMs; };
        LogCapture capture;
        load();

        QStringList breakdown;
        for (const QString& message : capture.messages(QtDebugMsg)) {
            // Picks out the breakdown by its opening words, so other debug lines would not disturb
            // the silent case.
            if (message.startsWith(QStringLiteral("Snapshot load time breakdown: ")))
                breakdown << message;
        }
        if (!c.written) {
            EXPECT_TRUE(breakdown.isEmpty());
            continue;
        }
        ASSERT_EQ(breakdown.size(), 1);
        // Compared character for character, padding included. The one slow step appears in its own
        // line and again in the total.
        const QString expected = QStringLiteral("Snapshot load time breakdown: \n"
                                                " Automixer took               2001 ms\n"
                                                " Effects took                 0 ms\n"
                                                " Control Groups channels took 0 ms\n"
                                                " Input channels took          0 ms\n"
                                                " Master channel took          0 ms\n"
                                                " Bus channels took            0 ms\n"
                                                " Matrix channels took         0 ms\n"
                                                " Graphic equalisers took      0 ms\n"
                                                " Matrix inputs took           0 ms\n"
                                                " Sender sockets took          0 ms\n"
                                                " Receiver sockets took        0 ms\n"
                                                " Total time:                  2001 ms\n");
        EXPECT_EQ(breakdown.front(), expected);
    }
}

TEST_F(SnapshotDataLoaderTest, StepTimesAreTakenBetweenSteps)
{
    // Time passes in two places only, 40 ms for each input and 7 ms for the one receiver that is
    // recalled. The breakdown needs more than 2000 ms, so the fixture console must have at least
    // 50 inputs: 50 * 40 + 7 = 2007, while 49 would give just 1967.
    inputChannels->onLoad = [this](IInputChannel*) { now += 40; };
    receivers->onLoad = [this](KestruneCore::IReceiverSocket*) { now += 7; };
    LogCapture capture;

    load();

    const QStringList messages = capture.messages(QtDebugMsg);
    // Stops the test here when nothing was written, since the lines below read the first message.
    ASSERT_EQ(messages.size(), 1);
    const qint64 inputs = 40 * qint64(session->inputChannels().size());
    EXPECT_TRUE(messages.front().contains(QStringLiteral(" Input channels took          %1 ms\n").arg(inputs)));
    // The master follows directly on the inputs, so its 0 shows that their time isn't carried over
    // into the next step.
    EXPECT_TRUE(messages.front().contains(QStringLiteral(" Master channel took          0 ms\n")));
    EXPECT_TRUE(messages.front().contains(QStringLiteral(" Receiver sockets took        7 ms\n")));
    // The total is the sum of both delays, and it closes the message.
    EXPECT_TRUE(messages.front().endsWith(QStringLiteral(" Total time:                  %1 ms\n").arg(inputs + 7)));
}

TEST_F(SnapshotDataLoaderTest, MultiEditReachesTwentyTwoLoadersInOrderWithoutTheMatrixInputLoader)
{
    // Not the order of a recall: here the control groups follow the channels, the effects come
    // near the end and receivers go before senders. The parts of a channel have entries of their
    // own, as each loader is told directly.
    const QStringList order{"automixer", "inputChannel", "busChannel", "controlGroup", "input", "valvora",
                            "insert", "output", "equaliser", "equaliserBand", "passband", "panner",
                            "channelBusSend", "multiBand", "keyed", "processor", "graphicEqualiser",
                            "graphicEqualiserBand", "matrixBusSend", "effect", "receiverSocket", "senderSocket"};
    // Each row pairs what a recorder logs with the call that causes it and the loader's single
    // debug line. In "end 12 1" the 12 is the current snapshot's id and the 1 is the flag passed
    // as true.
    const struct
    {
        const char* call;
        std::function<void(KestruneCore::SnapshotDataLoader&)> run;
        const char* message;
    } cases[]{
        {"startMultiEdit", [](auto& loader) { loader.startMultiSnapshotEdit(); },
         "Started snapshot multiedit. Start load took: 0"},
        {"include 7", [](auto& loader) { loader.includeForMultiEdit(7); },
         "Adding snapshot with id: 7 to multiedit took: 0"},
        {"remove 7", [](auto& loader) { loader.removeFromMultiEdit(7); },
         "Unloading snapshot with id: 7 from multiedit took: 0"},
        {"end 12 1", [](auto& loader) { loader.endMultiSnapshotEdit(12, true); },
         "Ending the multi edit took: 0 Current snapshot id is: 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // The whole log is compared in each round, so the lines of the call before have to go.
        log.clear();
        LogCapture capture;
        // The counter stands still during the call, which is why each message reports 0.
        c.run(dataLoader);

        QStringList expected;
        for (const QString& label : order)
            expected << label + QLatin1Char(' ') + QLatin1String(c.call);
        // Equality of the whole lists shows that each loader is told exactly once, and that the
        // matrix input loader, which shares the log, adds no line.
        EXPECT_EQ(log, expected);
        EXPECT_EQ(capture.messages(QtDebugMsg), QStringList{QString::fromLatin1(c.message)});
    }
}
