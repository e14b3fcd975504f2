/*
 * Checks how a fixed number of console resources is shared out among tubes, delay effects,
 * multi-band dynamics and equaliser bands. A request is granted while its kind has places left.
 * Beyond that it is refused, and a refusal during a snapshot load is noted and tried again when
 * the load ends. The recall tests therefore use up a kind, call startSnapshotLoad, make requests
 * that fail, free some places and call endSnapshotLoad. Places freed in between are not handed to
 * the waiters until that last call.
 */
#include "core/console/ConsoleLimitMonitor.h"

#include "core/console/ConsoleSettings.h"
#include "core/console/ConsoleState.h"
#include "core/console/DynamicsOscAddressBuilder.h"
#include "core/console/MeterFactory.h"
#include "core/console/MeterStore.h"
#include "core/console/OscAddressBuilder.h"
#include "core/processing/DynamicsFactory.h"
#include "core/processing/DynamicsProcessorFactory.h"
#include "core/processing/EqualiserBandFactory.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/PassbandFactory.h"
#include "tests/support/ChangeLog.h"
#include "tests/support/FakeEffect.h"
#include "tests/support/FakeValvora.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::ConsoleLimitMonitor;
using Kestrune::Core::ConsoleLimitType;
using Kestrune::Core::ConsoleSettings;
using KestruneCore::ChannelType;
using KestruneCore::EffectType;
using KestruneCore::IEqualiserBand;
using KestruneCore::IMultiBandDynamics;

namespace {

// Taken from ConsoleSettings so that the tests fill a kind exactly, whatever its limit is. Tests
// with fixed channel or tube numbers still depend on the size, as noted there.
constexpr quint32 MaxTubes = ConsoleSettings::MaxValvoraCount;
constexpr quint32 MaxDelays = ConsoleSettings::MaxSharcDelayCount;
constexpr quint32 MaxDynamicEqualisers = ConsoleSettings::MaxDynamicEqualiserCount;
constexpr quint32 MaxMultiBands = ConsoleSettings::MaxMultiBandProcessorCount;

// An effect slot whose delay kinds ask the console limits for a delay resource, as the
// real slot does, and whose other kinds give it back.
class DelayEffect : public FakeEffect
{
public:
    // Sets the starting kind without asking the monitor, so a slot can begin with a delay kind
    // while holding no place.
    DelayEffect(Kestrune::Core::IConsoleLimits* limits, EffectType type)
        : m_limits(limits)
    {
        currentType = type;
    }

    bool setType(const EffectType& type) override
    {
        // Counted before the decision, so refused writes are included; the retry checks rely on
        // that.
        ++typeWrites;
        // Giving back also runs when nothing is held. That is how a waiting slot withdraws its
        // request when it turns to another kind.
        if (!KestruneCore::effectTypeUsesDelayResource(type))
            m_limits->deallocateLimit(this);
        else if (!m_limits->allocateLimit(this, type))
            return false;
        // Reached after a grant or a release. A refused slot has returned already and keeps its
        // former kind.
        return FakeEffect::setType(type);
    }

    int typeWrites = 0;

private:
    Kestrune::Core::IConsoleLimits* m_limits;
};

class ConsoleLimitMonitorTest : public ::testing::Test
{
protected:
    ConsoleLimitMonitor monitor{std::make_shared<ConsoleSettings>(nullptr)};
    // Declared after the monitor because it takes its address. The tests open and close loads on
    // the state, and the monitor's retries follow from that.
    KestruneCore::ConsoleState state{&monitor};
    // Declared last: the blocks give their resources back before the monitor goes.
    QObject owner;

    std::shared_ptr<KestruneCore::MeterFactory> meterFactory = std::make_shared<KestruneCore::MeterFactory>(
        std::make_shared<Kestrune::Core::MeterStore>(), Kestrune::Core::HardwarePlatform::Desktop);
    KestruneCore::EqualiserBandFactory bandFactory{meterFactory};
    KestruneCore::DynamicsProcessorFactory processorFactory{meterFactory};
    KestruneCore::PassbandFactory passbandFactory;
    KestruneCore::DynamicsFactory dynamicsFactory{&processorFactory, &passbandFactory, meterFactory, nullptr};

    // Enabling the tube asks the monitor for a place, disabling it gives the place back, and
    // requests counts how often it asked.
    FakeValvora* tube() { return new FakeValvora(&state, &owner); }

    IEqualiserBand* band(quint16 channelNumber, quint8 bandNumber, ChannelType type = ChannelType::Input)
    {
        // The builder is a local, so it is valid during the create call and not after it.
        KestruneCore::OscAddressBuilder builder(channelNumber, Common::OscAddress(QStringLiteral("/channel/eq")),
                                                QStringLiteral("band/%1").arg(bandNumber), nullptr);
        return bandFactory.createEqualiserBand(&builder, &state, channelNumber, type, bandNumber, &owner);
    }

    IMultiBandDynamics* multiBand(quint16 channelNumber)
    {
        KestruneCore::DynamicsOscAddressBuilder builder(channelNumber, Common::OscAddress(QStringLiteral("/channel")),
                                                        nullptr);
        return dynamicsFactory.createMultiBandDynamics(&state, channelNumber, ChannelType::Input, &builder, &owner);
    }

    // Dynamics on in one band of each of the first `count` input channels.
    std::vector<IEqualiserBand*> dynamicBands(quint32 count)
    {
        std::vector<IEqualiserBand*> bands;
        for (quint32 i = 0; i < count; ++i) {
            // A different channel number for each band, because the limit counts channels. Two
            // bands of the same channel would share a place and leave the kind unfilled.
            bands.push_back(band(quint16(i), 0));
            bands.back()->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::Direct);
        }
        return bands;
    }

    // Does not check that the tubes were granted; a count above MaxTubes would bring back some
    // that are off.
    std::vector<FakeValvora*> enabledTubes(quint32 count)
    {
        std::vector<FakeValvora*> tubes;
        for (quint32 i = 0; i < count; ++i) {
            tubes.push_back(tube());
            tubes.back()->setEnabled(true);
        }
        return tubes;
    }
};

TEST_F(ConsoleLimitMonitorTest, GrantsUpToTheMaximumAndRefusesBeyondOutsideARecall)
{
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::Valvora), MaxTubes);
    std::vector<FakeValvora*> tubes = enabledTubes(MaxTubes);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::Valvora), 0u);

    // Created after the filling, so it starts at zero. The refusal leaves it there, because the
    // number of free places does not change.
    QSignalSpy freeCountChanged(&monitor, &ConsoleLimitMonitor::freeLimitCountChanged);
    FakeValvora* extra = tube();
    extra->setEnabled(true);
    EXPECT_FALSE(extra->enabled());
    EXPECT_EQ(freeCountChanged.count(), 0);

    // Nothing was kept for later either.
    state.startSnapshotLoad();
    state.endSnapshotLoad();
    // This would be 2 if the refusal had been noted and retried at the end of the load.
    EXPECT_EQ(extra->requests, 1);

    tubes.front()->setEnabled(false);
    ASSERT_EQ(freeCountChanged.count(), 1);
    EXPECT_EQ(freeCountChanged.at(0).at(0).value<ConsoleLimitType>(), ConsoleLimitType::Valvora);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::Valvora), 1u);
    // Outside a load, a freed place is not passed on by itself; the extra tube has to ask again.
    extra->setEnabled(true);
    EXPECT_TRUE(extra->enabled());
}

TEST_F(ConsoleLimitMonitorTest, AHolderAskingAgainKeepsItsResourceSilently)
{
    FakeValvora* holder = tube();
    QSignalSpy freeCountChanged(&monitor, &ConsoleLimitMonitor::freeLimitCountChanged);
    EXPECT_TRUE(monitor.allocateLimit(holder));
    EXPECT_TRUE(monitor.allocateLimit(holder));
    // The signal marks a change of the free count, so the repeated request adds nothing. The one
    // real release further down brings the count to 2.
    EXPECT_EQ(freeCountChanged.count(), 1);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::Valvora), MaxTubes - 1);

    // Releasing what is not held says nothing.
    monitor.deallocateLimit(holder);
    monitor.deallocateLimit(holder);
    EXPECT_EQ(freeCountChanged.count(), 2);
}

TEST_F(ConsoleLimitMonitorTest, UnknownTypesAndMissingObjectsGetNothing)
{
    // The values 4 and -1 stand for no known kind and must read as zero free places.
    EXPECT_EQ(monitor.freeLimitCount(static_cast<ConsoleLimitType>(4)), 0u);
    EXPECT_EQ(monitor.freeLimitCount(static_cast<ConsoleLimitType>(-1)), 0u);
    // The casts choose the overload. The full counts below show that the null requests took no
    // place.
    EXPECT_FALSE(monitor.allocateLimit(static_cast<KestruneCore::IValvora*>(nullptr)));
    EXPECT_FALSE(monitor.allocateLimit(static_cast<KestruneCore::IEffect*>(nullptr), EffectType::Delay_StereoDelay));
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::Valvora), MaxTubes);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::SharcDelay), MaxDelays);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::MultiBandDynamics),
              ConsoleSettings::MaxMultiBandProcessorCount);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::DynamicEqualiser), ConsoleSettings::MaxDynamicEqualiserCount);
    // The free count signal carries this type, and QSignalSpy needs it known to store the argument
    // in a QVariant.
    EXPECT_NE(QMetaType::type("Kestrune::Core::ConsoleLimitType"), QMetaType::UnknownType);
}

TEST_F(ConsoleLimitMonitorTest, ARequestRefusedDuringARecallIsRetriedWhenItEnds)
{
    std::vector<FakeValvora*> tubes = enabledTubes(MaxTubes);
    FakeValvora* waiting = tube();

    state.startSnapshotLoad();
    waiting->setEnabled(true);
    // Refused twice: still one retry.
    waiting->setEnabled(true);
    EXPECT_FALSE(waiting->enabled());
    // A place is free from here on, yet requests stays at 2: the retry waits for the end of the
    // load and does not follow the release.
    tubes.back()->setEnabled(false);
    EXPECT_EQ(waiting->requests, 2);

    state.endSnapshotLoad();
    EXPECT_TRUE(waiting->enabled());
    // Two refusals and one retry. A second entry for the same tube could have made it ask a fourth
    // time.
    EXPECT_EQ(waiting->requests, 3);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::Valvora), 0u);
}

TEST_F(ConsoleLimitMonitorTest, RetriesAreGrantedInArrivalOrderAsFarAsResourcesAllow)
{
    std::vector<FakeValvora*> tubes = enabledTubes(MaxTubes);
    FakeValvora* first = tube();
    FakeValvora* second = tube();

    state.startSnapshotLoad();
    first->setEnabled(true);
    second->setEnabled(true);
    // One place for two waiters: the earlier one gets it, and the second is tried in the same pass
    // and refused, which brings its requests to 2.
    tubes.back()->setEnabled(false);
    state.endSnapshotLoad();
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled());

    // The refused retry did not wait again.
    tubes.front()->setEnabled(false);
    // A place is free now, so an entry left over from the first load would be granted here. A pass
    // drops its entries whatever the result.
    state.startSnapshotLoad();
    state.endSnapshotLoad();
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(second->requests, 2);
}

TEST_F(ConsoleLimitMonitorTest, AWaiterSwitchedOffOrDestroyedBeforeTheRecallEndsIsNotRetried)
{
    std::vector<FakeValvora*> tubes = enabledTubes(MaxTubes);
    FakeValvora* switchedOff = tube();
    FakeValvora* destroyed = tube();

    state.startSnapshotLoad();
    switchedOff->setEnabled(true);
    destroyed->setEnabled(true);
    // Switching off withdraws the pending request. Otherwise the end of the load would turn the
    // tube on against its latest setting.
    switchedOff->setEnabled(false);
    // Destruction has to withdraw the request as well, or the retry would go through a dangling
    // pointer.
    delete destroyed;
    // Two places are freed, enough for both waiters, so the final count of 2 shows that neither
    // was served.
    tubes[0]->setEnabled(false);
    tubes[1]->setEnabled(false);
    state.endSnapshotLoad();

    EXPECT_FALSE(switchedOff->enabled());
    EXPECT_EQ(switchedOff->requests, 1);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::Valvora), 2u);
}

TEST_F(ConsoleLimitMonitorTest, AWaitingEffectGetsItsLatestRequestedTypeThroughItsTypeProperty)
{
    std::vector<std::unique_ptr<DelayEffect>> delays;
    for (quint32 i = 0; i < MaxDelays; ++i) {
        delays.push_back(std::make_unique<DelayEffect>(&monitor, EffectType::None));
        ASSERT_TRUE(delays.back()->setType(EffectType::Delay_StereoDelay));
    }
    // Starts with a kind that needs no delay place, so it holds nothing when the load begins.
    DelayEffect waiting(&monitor, EffectType::Reverb_LargeHall);
    // Has its delay kind from construction and holds no place for it.
    DelayEffect alreadyThere(&monitor, EffectType::Delay_StudioDelay);
    QSignalSpy typeChanged(&waiting, &KestruneCore::IEffect::typeChanged);
    ChangeLog<EffectType> types(waiting.effectType);

    state.startSnapshotLoad();
    // A slot has one pending request, and the later kind replaces the earlier one. The retry asks
    // for Delay_DiffuseDelay alone.
    EXPECT_FALSE(waiting.setType(EffectType::Delay_StereoDelay));
    EXPECT_FALSE(waiting.setType(EffectType::Delay_DiffuseDelay));
    // A slot that already runs the requested kind is left alone by the retry.
    EXPECT_FALSE(monitor.allocateLimit(&alreadyThere, EffectType::Delay_StudioDelay));
    // Turning to a reverb releases one place, the one the waiting slot receives at the end of the
    // load.
    ASSERT_TRUE(delays.front()->setType(EffectType::Reverb_WarmHall));
    state.endSnapshotLoad();

    EXPECT_EQ(waiting.type(), EffectType::Delay_DiffuseDelay);
    // Two refused writes and one retry. The refused ones announce nothing, so typeChanged fires
    // once.
    EXPECT_EQ(waiting.typeWrites, 3);
    ASSERT_EQ(typeChanged.count(), 1);
    EXPECT_EQ(typeChanged.at(0).at(0).value<EffectType>(), EffectType::Delay_DiffuseDelay);
    EXPECT_EQ(types.last().reason, ValueChangeReason::Direct);
    EXPECT_EQ(alreadyThere.typeWrites, 0);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::SharcDelay), 0u);
}

TEST_F(ConsoleLimitMonitorTest, AnEffectSwitchedToAnotherKindDuringTheRecallStopsWaiting)
{
    std::vector<std::unique_ptr<DelayEffect>> delays;
    for (quint32 i = 0; i < MaxDelays; ++i) {
        delays.push_back(std::make_unique<DelayEffect>(&monitor, EffectType::None));
        delays.back()->setType(EffectType::Delay_StereoDelay);
    }
    DelayEffect slot(&monitor, EffectType::None);

    state.startSnapshotLoad();
    slot.setType(EffectType::Delay_StereoDelay);
    // Phaser takes the release branch of setType, and the pending delay request goes with it. If
    // it were kept, it would find the place freed below and turn the slot back into a delay.
    slot.setType(EffectType::Phaser);
    delays.front()->setType(EffectType::None);
    state.endSnapshotLoad();

    EXPECT_EQ(slot.type(), EffectType::Phaser);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::SharcDelay), 1u);
}

TEST_F(ConsoleLimitMonitorTest, ConcurrentRequestsNeverExceedTheMaximum)
{
    // Four threads with 20 tubes make 80 requests, which must be at least MaxTubes for the final
    // equality to hold. More grants than that would mean two threads took the same last place,
    // fewer that a place was lost.
    constexpr int Threads = 4;
    constexpr int TubesPerThread = 20;
    // Filled before the threads start and left unchanged while they run, so the vector itself
    // needs no lock.
    std::vector<std::unique_ptr<FakeValvora>> tubes;
    for (int i = 0; i < Threads * TubesPerThread; ++i)
        tubes.push_back(std::make_unique<FakeValvora>(&state));
    std::atomic<int> granted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        // t is captured by value because the loop changes it while threads are starting. Thread 2
        // works on tubes 40 to 59, so no tube is shared between threads.
        threads.emplace_back([&, t] {
            for (int i = 0; i < TubesPerThread; ++i) {
                FakeValvora* own = tubes[t * TubesPerThread + i].get();
                if (monitor.allocateLimit(own))
                    ++granted;
                // Mixes reads into the requests, at i = 0, 3, 6 and so on up to 18, so that
                // reading and granting can overlap.
                if (i % 3 == 0)
                    monitor.freeLimitCount(ConsoleLimitType::Valvora);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Checked after the joins, when no request can still be running.
    EXPECT_EQ(granted.load(), int(MaxTubes));
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::Valvora), 0u);
}

TEST_F(ConsoleLimitMonitorTest, DynamicEqualisersAreCountedPerChannel)
{
    std::vector<IEqualiserBand*> bands = dynamicBands(MaxDynamicEqualisers);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::DynamicEqualiser), 0u);

    // A second band of a holding channel costs nothing; a channel of another type is another channel.
    IEqualiserBand* secondBand = band(0, 2);
    EXPECT_TRUE(monitor.allocateLimit(secondBand));
    IEqualiserBand* busBand = band(0, 1, ChannelType::Bus);
    EXPECT_FALSE(monitor.allocateLimit(busBand));
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::DynamicEqualiser), 0u);

    // The channel stays counted until its last dynamic band lets go.
    bands[0]->dynamicsEnabledProperty.setValue(false, false, ValueChangeReason::Direct);
    // bands[0] has let go but secondBand has not, so channel 0 still uses its place. The next
    // release is its last and raises the free count to 1.
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::DynamicEqualiser), 0u);
    // secondBand got its grant from a direct call, without its dynamics being switched on, so it
    // is released by a direct call too.
    monitor.deallocateLimit(secondBand);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::DynamicEqualiser), 1u);
    EXPECT_TRUE(monitor.allocateLimit(busBand));
}

TEST_F(ConsoleLimitMonitorTest, AWaitingBandHasItsDynamicsSwitchedOnWhenTheRecallEnds)
{
    std::vector<IEqualiserBand*> bands = dynamicBands(MaxDynamicEqualisers);
    // Channel 40 must lie above the channels filled by dynamicBands. A band of a channel that
    // already counts would be granted at once instead of waiting.
    IEqualiserBand* waiting = band(40, 3);
    ChangeLog<bool> switches(waiting->dynamicsEnabledProperty);

    state.startSnapshotLoad();
    // The write is refused, so the property stays false and the log stays empty.
    waiting->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::DataLoad);
    EXPECT_FALSE(waiting->dynamicsEnabled());
    bands.back()->dynamicsEnabledProperty.setValue(false, false, ValueChangeReason::Direct);
    state.endSnapshotLoad();

    EXPECT_TRUE(waiting->dynamicsEnabled());
    // The one entry comes from the retry. Its reason is Direct although the request was made with
    // DataLoad.
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches.last().reason, ValueChangeReason::Direct);
}

TEST_F(ConsoleLimitMonitorTest, WaitersAreRetriedMultiBandFirstThenTubesThenEffectsThenBands)
{
    std::vector<IMultiBandDynamics*> multiBands;
    for (quint32 i = 0; i < MaxMultiBands; ++i) {
        // MultiBandCompressor is the mode that takes a place; the change to SingleBandCompressor
        // further down gives it back.
        multiBands.push_back(multiBand(quint16(i)));
        multiBands.back()->setMode(KestruneCore::MultiBandDynamicsMode::MultiBandCompressor);
    }
    std::vector<FakeValvora*> tubes = enabledTubes(MaxTubes);
    std::vector<std::unique_ptr<DelayEffect>> delays;
    for (quint32 i = 0; i < MaxDelays; ++i) {
        delays.push_back(std::make_unique<DelayEffect>(&monitor, EffectType::None));
        delays.back()->setType(EffectType::Delay_StereoDelay);
    }
    std::vector<IEqualiserBand*> bands = dynamicBands(MaxDynamicEqualisers);

    // Channel 50 has to lie outside the channels filled above, or the band would share a place and
    // not wait.
    IEqualiserBand* waitingBand = band(50, 0);
    DelayEffect waitingEffect(&monitor, EffectType::None);
    FakeValvora* waitingTube = tube();
    IMultiBandDynamics* waitingMultiBand = multiBand(50);
    state.startSnapshotLoad();
    // The requests are made in the reverse of the expected order, and the places are freed in that
    // reverse order too. Grants that followed arrival or release would come out backwards, so the
    // sequence checked below can come just from the order of the kinds.
    waitingBand->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::DataLoad);
    waitingEffect.setType(EffectType::Delay_StudioDelay);
    waitingTube->setEnabled(true);
    waitingMultiBand->setMode(KestruneCore::MultiBandDynamicsMode::MultiBandCompressor);
    // One place is freed for each kind, so the four waiters can all be served.
    bands.front()->dynamicsEnabledProperty.setValue(false, false, ValueChangeReason::Direct);
    delays.front()->setType(EffectType::None);
    tubes.front()->setEnabled(false);
    multiBands.front()->setMode(KestruneCore::MultiBandDynamicsMode::SingleBandCompressor);

    // Created after the releases, which signal as well, so the four signals counted are grants
    // alone.
    QSignalSpy grants(&monitor, &ConsoleLimitMonitor::freeLimitCountChanged);
    state.endSnapshotLoad();
    ASSERT_EQ(grants.count(), 4);
    EXPECT_EQ(grants.at(0).at(0).value<ConsoleLimitType>(), ConsoleLimitType::MultiBandDynamics);
    EXPECT_EQ(grants.at(1).at(0).value<ConsoleLimitType>(), ConsoleLimitType::Valvora);
    EXPECT_EQ(grants.at(2).at(0).value<ConsoleLimitType>(), ConsoleLimitType::SharcDelay);
    EXPECT_EQ(grants.at(3).at(0).value<ConsoleLimitType>(), ConsoleLimitType::DynamicEqualiser);
    // The signals prove the counting; these checks prove that the granted mode, switch or kind
    // also reached the waiting object.
    EXPECT_EQ(waitingMultiBand->mode(), KestruneCore::MultiBandDynamicsMode::MultiBandCompressor);
    EXPECT_TRUE(waitingTube->enabled());
    EXPECT_EQ(waitingEffect.type(), EffectType::Delay_StudioDelay);
    EXPECT_TRUE(waitingBand->dynamicsEnabled());
}

} // namespace
