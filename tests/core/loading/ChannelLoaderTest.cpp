// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/console/IBusChannel.h"
#include "core/console/IChannelBusSends.h"
#include "core/loading/BusChannelDataLoader.h"
#include "core/loading/InputChannelDataLoader.h"
#include "tests/core/loading/StripBlockLoaderFixture.h"
#include "tests/support/FakeBusChannelRecord.h"
#include "tests/support/FakeGangManager.h"
#include "tests/support/FakeInputChannelRecord.h"
#include "tests/support/ManualCrossfadeManager.h"
#include "tests/support/ScriptedGangController.h"
#include "tests/support/SignalLog.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace std::chrono_literals;
using Kestrune::Common::ValueChangeReason;

namespace {

// Tests the input channel and bus channel loaders, which copy a strip's own rows and then pass its
// gang and its blocks on. The blocks go to recording child loaders that share one log, so a test
// can read the order of the calls as plain text. The usual path is a first load that binds a
// snapshot record, a change to that record, and a second load whose effect on the live strip and
// both records is checked. Scope answers decide each row's direction, and a hand-driven crossfade
// manager lets gain ramps be stepped without waiting.
class ChannelLoaderTest : public StripBlockLoaderFixture
{
protected:
    ChannelLoaderTest() { busList = listFactory.createBusChannels(&state, owner); }

    // Both channel loaders take the same arguments after their repository, so one template serves
    // them. A test can build its loader late, with the collaborators already set up.
    template <typename Loader, typename Repository>
    std::unique_ptr<Loader> make(const std::shared_ptr<Repository>& repository)
    {
        return std::make_unique<Loader>(repository, inputs_, valvoras, outputs, equalisers, panners, sends, multiBands,
                                        keyeds, inserts, gangManager, scopes, crossfadeManager);
    }

    // Shared by all the child loaders below, which hold its address, so it must be declared before
    // them.
    QStringList children;
    // The label becomes the start of each log entry: \"input\" loaded for snapshot 4 is logged as
    // \"input load 4\".
    template <typename E>
    std::shared_ptr<RecordingDataLoader<E>> child(const char* label)
    {
        return std::make_shared<RecordingDataLoader<E>>(QString::fromLatin1(label), &children);
    }

    std::shared_ptr<RecordingDataLoader<KestruneCore::IInput>> inputs_ = child<KestruneCore::IInput>("input");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IValvora>> valvoras = child<KestruneCore::IValvora>("tube");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IOutput>> outputs = child<KestruneCore::IOutput>("output");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IEqualiser>> equalisers = child<KestruneCore::IEqualiser>("equaliser");
    std::shared_ptr<RecordingDataLoader<Kestrune::Core::IPanner>> panners = child<Kestrune::Core::IPanner>("panner");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IChannelBusSend>> sends = child<KestruneCore::IChannelBusSend>("send");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IMultiBandDynamics>> multiBands =
        child<KestruneCore::IMultiBandDynamics>("multiband");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IKeyedDynamics>> keyeds = child<KestruneCore::IKeyedDynamics>("keyed");
    std::shared_ptr<RecordingDataLoader<KestruneCore::IInsert>> inserts = child<KestruneCore::IInsert>("insert");
    std::shared_ptr<FakeGangManager> gangManager = std::make_shared<FakeGangManager>();
    // Time moves only when a test calls advance, so a ramp can be looked at halfway.
    std::shared_ptr<ManualCrossfadeManager> crossfadeManager = std::make_shared<ManualCrossfadeManager>();

    using InputChannelRepository =
        FakeRepository<KestruneCore::IInputChannel, KestruneCore::IInputChannelData, FakeInputChannelRecord>;
    using BusChannelRepository = FakeRepository<KestruneCore::IBusChannel, KestruneCore::IBusChannelData, FakeBusChannelRecord>;
    std::shared_ptr<InputChannelRepository> inputChannelRecords = std::make_shared<InputChannelRepository>();
    std::shared_ptr<BusChannelRepository> busChannelRecords = std::make_shared<BusChannelRepository>();
    KestruneCore::BusChannelList busList;

    // Gives the scripted controller behind the interface, whose join count and current gang the
    // tests read. The cast yields null if the channel has some other controller.
    ScriptedGangController<KestruneCore::IGangableChannel>* gangControllerOf(KestruneCore::IGangableChannel* channel)
    {
        return dynamic_cast<ScriptedGangController<KestruneCore::IGangableChannel>*>(channel->gangController());
    }
};

TEST_F(ChannelLoaderTest, InputChannelRecallsItsRowsInOrderAndNeverTheSessionOnlyOnes)
{
    auto loader = make<Kestrune::Core::InputChannelDataLoader>(inputChannelRecords);
    // The first load makes the snapshot record; until then there is nothing to store the recalled
    // values in.
    loader->loadDataTo(channel, recall());
    auto record = inputChannelRecords->record(channel, Snapshot);
    record->automixerWeightValue().store(-10.0f);
    record->automixerModeValue().store(Kestrune::Core::AutomixerMode::MixerA);
    record->eqDynamicsOrderValue().store(Kestrune::Core::EqDynamicsOrder::DynamicsFirst);
    record->gainValue().store(-20.0f);
    record->soloTargetBusValue().store(KestruneCore::SoloBusType::SoloBus2);
    record->gangIdValue().store(77);
    record->mutedValue().store(!channel->muted());
    // Twenty characters, two over the limit of 18, so exactly the \"!!\" is cut off.
    record->nameValue().store(QStringLiteral("Twenty-one letters!!"));
    record->stereoModeValue().store(Kestrune::Core::ChannelMode::Stereo);
    // The scope manager never recalls these three.
    for (const char* never : {"eqDynamicsOrder", "channelSoloBus", "gangs"})
        scopes->answers[never] = false;
    // Read before the recall, as these are the values the three refused rows must keep live and
    // write into the record.
    const auto liveOrder = channel->eqDynamicsOrderProperty.value();
    const auto liveBus = channel->soloTargetBus();
    const auto liveGang = channel->gangId();

    SignalLog emitted(channel);
    loader->loadDataTo(channel, recall());

    // All nine signals in row order, including the three that must stay silent, so that a wrongly
    // recalled row would show up in the list below.
    const QStringList rows{"automixWeightChanged", "automixModeChanged", "eqDynamicsOrderChanged",
                           "faderGainChanged", "soloTargetBusChanged", "gangIdChanged",
                           "mutedChanged", "nameChanged", "stereoModeChanged"};
    QStringList seen;
    for (const auto& name : emitted.names) {
        // Keeps the first announcement of each row, so a repeated signal does not disturb the
        // order.
        if (rows.contains(name) && !seen.contains(name))
            seen << name;
    }
    // Six of the nine remain: the order of dynamics, the solo bus and the gang were refused.
    EXPECT_EQ(seen, (QStringList{"automixWeightChanged", "automixModeChanged", "faderGainChanged", "mutedChanged",
                                 "nameChanged", "stereoModeChanged"}));
    // The gain arrives at once, since no crossfade time was stored in the record.
    EXPECT_EQ(channel->faderGainProperty.value(), -20.0f);
    // Refused rows: the record takes the live values.
    EXPECT_EQ(record->eqDynamicsOrder(), liveOrder);
    EXPECT_EQ(record->soloTargetBus(), liveBus);
    EXPECT_EQ(record->gangId(), liveGang);
    // A long recalled name is cut to 18 characters, and the cut name reaches the records.
    EXPECT_EQ(channel->name(), "Twenty-one letters");
    EXPECT_EQ(record->name(), "Twenty-one letters");
    EXPECT_EQ(inputChannelRecords->record(channel, 0)->name(), "Twenty-one letters");
}

TEST_F(ChannelLoaderTest, AutomixerValuesFollowTheirPredicateTogether)
{
    auto loader = make<Kestrune::Core::InputChannelDataLoader>(inputChannelRecords);
    loader->loadDataTo(channel, recall());
    auto record = inputChannelRecords->record(channel, Snapshot);
    record->automixerWeightValue().store(-10.0f);
    record->automixerModeValue().store(Kestrune::Core::AutomixerMode::MixerB);
    // One refusal has to cover both the weight and the mode.
    scopes->answers["channelAmm"] = false;
    loader->loadDataTo(channel, recall());
    EXPECT_EQ(record->automixerWeight(), channel->automixWeightProperty.value());
    EXPECT_EQ(record->automixerMode(), channel->automixModeProperty.value());
    // Needed beside the equality checks: had the recall been let in, record and channel would both
    // hold MixerB and those checks would still pass.
    EXPECT_NE(channel->automixModeProperty.value(), Kestrune::Core::AutomixerMode::MixerB);
}

TEST_F(ChannelLoaderTest, GainRampsOnlyWithACrossfadeTimeAndCrossfadesOn)
{
    auto loader = make<Kestrune::Core::InputChannelDataLoader>(inputChannelRecords);
    loader->loadDataTo(channel, recall());
    auto record = inputChannelRecords->record(channel, Snapshot);
    // The first three fields set up a recall and the last three say what it must do. A ramp needs
    // all of a time above 0, crossfades allowed and the gain in scope.
    struct Case
    {
        std::chrono::milliseconds time;
        bool crossfades;
        bool gainInScope;
        int added;
        // Read straight after the load, before time is advanced: -30 means a jump, while 0 means
        // the gain was either refused or has only begun to ramp.
        float gainAfterRecall;
        // Whether the scope manager is asked about crossfades at all. With a time of 0 or a
        // refused gain the question is never reached.
        bool crossfadeAsked;
    };
    // The ramping case must stay last, because the steps after the loop go on with the ramp it
    // leaves running.
    const Case cases[] = {
        {0ms, true, true, 0, -30.0f, false},
        {1000ms, false, true, 0, -30.0f, true},
        {1000ms, true, false, 0, 0.0f, false},
        {1000ms, true, true, 1, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time.count() << c.crossfades << c.gainInScope);
        // Each case starts from 0, whatever the one before it left behind.
        channel->faderGainProperty.setValue(0.0f, false, ValueChangeReason::Direct);
        // Stored after the live gain is reset, so nothing that reset may write to this record can
        // replace the -30.
        record->gainValue().store(-30.0f);
        record->faderCrossfadeTimeValue().store(c.time);
        scopes->answers["crossfade"] = c.crossfades;
        scopes->answers["channelGain"] = c.gainInScope;
        scopes->calls.clear();
        crossfadeManager->added = 0;
        crossfadeManager->start();

        loader->loadDataTo(channel, recall());

        EXPECT_EQ(crossfadeManager->added, c.added);
        EXPECT_EQ(channel->faderGainProperty.value(), c.gainAfterRecall);
        EXPECT_EQ(scopes->calls.filter("crossfade(").isEmpty(), !c.crossfadeAsked);
        if (!c.gainInScope) {
            // A refused gain goes the other way: the live 0 replaces the stored -30.
            EXPECT_EQ(record->gain(), 0.0f);
        }
    }
    // The ramp's steps reach the session record only.
    inputChannelRecords->journal = &journal;
    // The journals are attached only now, which keeps the loop's own writes out of the check.
    record->journal = &journal;
    inputChannelRecords->record(channel, 0)->journal = &journal;
    crossfadeManager->advance(500ms);
    // Halfway through 1000 ms from 0 to -30, which gives -15.
    EXPECT_EQ(channel->faderGainProperty.value(), -15.0f);
    EXPECT_EQ(journal, (QStringList{"0:gain"}));
    // Past the end of the ramp the gain rests on its target and does not overshoot.
    EXPECT_TRUE(crossfadeManager->advance(1025ms));
    EXPECT_EQ(channel->faderGainProperty.value(), -30.0f);
}

TEST_F(ChannelLoaderTest, InputChannelLoadsGangThenEveryBlockOnEveryLoad)
{
    auto loader = make<Kestrune::Core::InputChannelDataLoader>(inputChannelRecords);
    auto gang = gangManager->addChannelGang(5);
    // The gang id is put in the session record before any load, so the first load brings it to the
    // channel and joins the gang.
    inputChannelRecords->add(channel, 0)->gangIdValue().store(5);
    auto* controller = gangControllerOf(channel);
    ASSERT_TRUE(controller);

    loader->loadDataTo(channel, recall());
    // A second snapshot id shows that the blocks are loaded again each time, and that the id is
    // passed on to them.
    loader->loadDataTo(channel, recall(5));

    QStringList expected;
    // The list must hold a single type for the loop to compile, hence 5ull beside Snapshot.
    for (unsigned long long id : {Snapshot, 5ull}) {
        for (const char* block : {"input", "tube", "output", "equaliser", "panner", "insert", "insert", "insert",
                                  "multiband", "keyed"})
            expected << QStringLiteral("%1 load %2").arg(QLatin1String(block)).arg(id);
        // The sends come after the ten block loads, one for each send the channel has.
        for (quint16 i = 0; i < channel->busSends()->count(); ++i)
            expected << QStringLiteral("send load %1").arg(id);
    }
    EXPECT_EQ(children, expected);
    // The third insert of a load is the recording one; the log shows only the label, so the
    // pointer is compared here.
    EXPECT_EQ(inserts->loaded.at(2), channel->recordingInsert());
    EXPECT_EQ(sends->loaded.front(), channel->busSends()->at(0));
    // Joined once: a channel already in its gang is not joined again.
    EXPECT_EQ(controller->joins, 1);
    EXPECT_EQ(controller->current.lock(), gang);
}

// No gang 9 was added to the manager. The loader looks it up once, finds nothing to join and
// leaves the id on the channel.
TEST_F(ChannelLoaderTest, StaleGangIdIsKeptAndJoinsNothing)
{
    auto loader = make<Kestrune::Core::InputChannelDataLoader>(inputChannelRecords);
    inputChannelRecords->add(channel, 0)->gangIdValue().store(9);
    loader->loadDataTo(channel, recall());
    EXPECT_EQ(channel->gangId(), 9u);
    EXPECT_EQ(gangControllerOf(channel)->joins, 0);
    EXPECT_EQ(gangManager->lookups, 1);
}

TEST_F(ChannelLoaderTest, BusModeIsRecalledOnAuxAndGroupBusesOnly)
{
    auto loader = make<Kestrune::Core::BusChannelDataLoader>(busChannelRecords);
    KestruneCore::IBusChannel* aux = nullptr;
    for (auto* bus : busList.busChannels) {
        if (bus->busMode() == KestruneCore::BusMode::Aux) {
            aux = bus;
            break;
        }
    }
    // Stops the test if the list holds no aux bus, before the pointer is used.
    ASSERT_TRUE(aux);
    loader->loadDataTo(aux, recall());
    auto record = busChannelRecords->record(aux, Snapshot);

    // Out of scope the record is rewritten with the live mode.
    record->busModeValue().store(KestruneCore::BusMode::Group);
    scopes->answers["busMode"] = false;
    loader->loadDataTo(aux, recall());
    EXPECT_EQ(aux->busMode(), KestruneCore::BusMode::Aux);
    EXPECT_EQ(record->busMode(), KestruneCore::BusMode::Aux);

    // Stored again because the refused load has just overwritten it with Aux.
    record->busModeValue().store(KestruneCore::BusMode::Group);
    scopes->answers["busMode"] = true;
    // Created just before the accepted recall, so the count of one belongs to that load alone.
    QSignalSpy changed(aux, &KestruneCore::IBusChannel::busModeChanged);
    loader->loadDataTo(aux, recall());
    EXPECT_EQ(aux->busMode(), KestruneCore::BusMode::Group);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(busChannelRecords->record(aux, 0)->busMode(), KestruneCore::BusMode::Group);

    // The master keeps reporting its fixed mode.
    KestruneCore::IBusChannel* master = busList.masterChannel;
    // The record is added before the master's first load, so that load already has a different
    // mode to offer.
    busChannelRecords->add(master, Snapshot)->busModeValue().store(KestruneCore::BusMode::Aux);
    loader->loadDataTo(master, recall());
    EXPECT_EQ(master->busMode(), KestruneCore::BusMode::Master);

    // A bus loads its blocks without a recording insert.
    children.clear();
    loader->loadDataTo(aux, recall());
    EXPECT_EQ(children.filter("insert").size(), 2);
    EXPECT_EQ(children.first(), QStringLiteral("input load 4"));
}

TEST_F(ChannelLoaderTest, RowsAskTheirPredicatesInTableOrder)
{
    auto inputLoader = make<Kestrune::Core::InputChannelDataLoader>(inputChannelRecords);
    auto busLoader = make<Kestrune::Core::BusChannelDataLoader>(busChannelRecords);
    KestruneCore::IBusChannel* bus = busList.busChannels.front();
    // Both strips are loaded once beforehand, so the lists below come from a recall with an
    // existing snapshot record.
    inputLoader->loadDataTo(channel, recall());
    busLoader->loadDataTo(bus, recall());
    // Every stored gain equals the live one and the time is 0: no crossfade is asked.
    auto predicates = [this](auto load) {
        // Cleared on each use, so the two loaders' questions do not mix.
        scopes->calls.clear();
        load();
        QStringList names;
        for (const auto& call : scopes->calls)
            names << call.left(call.indexOf('('));
        return names;
    };
    // channelAmm stands twice, once for the weight and once for the mode: each row asks for itself
    // even when it shares a predicate.
    EXPECT_EQ(predicates([&] { inputLoader->loadDataTo(channel, recall()); }),
              (QStringList{"inputChannel", "channelAmm", "channelAmm", "eqDynamicsOrder", "inputChannel", "channelGain",
                           "channelSoloBus", "gangs", "channelMute", "channelName", "channelStereo"}));
    // A bus has no channelAmm rows and asks busMode between the solo bus and the gang.
    EXPECT_EQ(predicates([&] { busLoader->loadDataTo(bus, recall()); }),
              (QStringList{"busChannel", "eqDynamicsOrder", "busChannel", "channelGain", "channelSoloBus", "busMode",
                           "gangs", "channelMute", "channelName", "channelStereo"}));
}

} // namespace
