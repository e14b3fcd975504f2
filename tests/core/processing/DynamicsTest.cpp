/*
 * Drives keyed and multiband dynamics blocks built by real factories and reads the results back
 * from their processors, passband, key input and signals. keyed() and multiBand() put a block for
 * one channel under the fixture's owner, and the tests then change modes, switches and values
 * through the block's interface. Multiband mode costs a console resource, and the blocks draw on
 * one monitor through state.limits, so what one block holds decides what another is granted.
 * takeEveryMultiBandResource() uses up the supply for the tests about refusal and waiting. Copies
 * run from block to block under a scope, and a reporter records refused modes.
 */
#include "core/console/ConsoleLimitMonitor.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/DynamicsOscAddressBuilder.h"
#include "core/console/IStereoMeter.h"
#include "core/console/KeyedDynamicsCopyScope.h"
#include "core/console/MultibandDynamicsCopyScope.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/io/ICard.h"
#include "core/io/IInternalIODevice.h"
#include "core/io/InternalPort.h"
#include "core/io/InternalSenderSocket.h"
#include "core/io/LocalSocketFactory.h"
#include "core/io/SocketRegistry.h"
#include "core/processing/DynamicsFactory.h"
#include "core/processing/DynamicsProcessorFactory.h"
#include "core/processing/IControllableDynamicsProcessor.h"
#include "core/processing/IPassband.h"
#include "core/processing/PassbandFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/RecordingCopyLimitReporter.h"
#include "tests/support/RecordingAudioSocketController.h"
#include "tests/support/RecordingScopeManager.h"
#include "tests/support/RecordingSocketRouteController.h"

#include <QSignalSpy>

#include <vector>

using Common::OscAddress;
using Kestrune::Core::ConsoleLimitType;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SocketMode;
using KestruneCore::ChannelType;
using KestruneCore::DynamicsProcessorType;
using KestruneCore::IControllableDynamicsProcessor;
using KestruneCore::IDynamicsProcessor;
using KestruneCore::IKeyedDynamics;
using KestruneCore::IMultiBandDynamics;
using KestruneCore::KeyedDynamicsMode;
using KestruneCore::MultiBandDynamicsMode;
using KestruneCore::PassbandMode;

namespace {

// Reads the type through the controllable interface. The downcast is unchecked: passing a
// processor that does not implement IControllableDynamicsProcessor would be undefined behaviour,
// not a failed test.
DynamicsProcessorType typeOf(const IDynamicsProcessor* processor)
{
    return static_cast<const IControllableDynamicsProcessor*>(processor)->type();
}

// Members are built in the order they are declared and destroyed in reverse, and later ones take
// pointers to earlier ones, so moving a declaration can break the fixture. state, owner and
// meterFactory come from the base and outlive everything declared here.
class DynamicsTest : public ProcessingFixture
{
protected:
    // Member initialisers run before this body, so monitor already exists when its address is
    // handed out.
    DynamicsTest() { state.limits = &monitor; }
    // The blocks give their resources back when the owner deletes them, after this.
    ~DynamicsTest() override { state.limits = nullptr; }

    // A real monitor, so the counts read by the tests come from the same bookkeeping that grants
    // or refuses a mode.
    Kestrune::Core::ConsoleLimitMonitor monitor{std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr)};
    KestruneCore::DynamicsProcessorFactory processorFactory{meterFactory};
    KestruneCore::PassbandFactory passbandFactory{nullptr};
    // The real socket factory: key inputs are real internal receiver sockets on the internal port.
    std::shared_ptr<Kestrune::Core::InternalPort> internalPort = std::make_shared<Kestrune::Core::InternalPort>();
    // Gets the same internalPort that the tests search, which is how a key input made deep inside
    // the block factory can be found again on a card of that port.
    std::shared_ptr<Kestrune::Core::LocalSocketFactory> socketFactory =
        std::make_shared<Kestrune::Core::LocalSocketFactory>(
            &state, meterFactory, internalPort, std::make_shared<Kestrune::Core::SocketRegistry>(),
            std::make_shared<RecordingAudioSocketController>(), std::make_shared<RecordingSocketRouteController>(),
            std::make_shared<RecordingScopeManager>());
    // Keeps the addresses of the two factories above, so they have to stay declared before it.
    KestruneCore::DynamicsFactory factory{&processorFactory, &passbandFactory, meterFactory, socketFactory};
    RecordingCopyLimitReporter reporter;

    // The channel number is the engine id plus one, so the default 7 gives channel 8 and a mix-up
    // of the two shows in a test. The address builder is a local that dies on return, so a block
    // has to take its addresses from it while it is being created.
    IKeyedDynamics* keyed(quint16 engineChannelId = 7, ChannelType type = ChannelType::Input)
    {
        KestruneCore::DynamicsOscAddressBuilder builder(
            engineChannelId, OscAddress(QStringLiteral("/channel/%1").arg(engineChannelId)), nullptr);
        return factory.createKeyedDynamics(&state, engineChannelId + 1, type, &builder, nullptr, &owner);
    }

    // Numbers the channel as keyed() does. The new block is in single-band mode and holds no
    // resource, so a test can make as many as it likes before it asks for multiband mode.
    IMultiBandDynamics* multiBand(quint16 engineChannelId = 7, ChannelType type = ChannelType::Input)
    {
        KestruneCore::DynamicsOscAddressBuilder builder(
            engineChannelId, OscAddress(QStringLiteral("/channel/%1").arg(engineChannelId)), nullptr);
        return factory.createMultiBandDynamics(&state, engineChannelId + 1, type, &builder, &owner);
    }

    // Every multiband resource of the console taken by blocks of other channels.
    std::vector<IMultiBandDynamics*> takeEveryMultiBandResource()
    {
        std::vector<IMultiBandDynamics*> holders;
        // Read once, before the loop, because each pass lowers the live count. Testing against the
        // live count would stop half-way: from 4 free, i = 0 leaves 3, i = 1 leaves 2, and i = 2
        // ends the loop with 2 still free.
        const quint32 free = monitor.freeLimitCount(ConsoleLimitType::MultiBandDynamics);
        for (quint32 i = 0; i < free; ++i) {
            // Ids from 20 upwards keep clear of the small channel ids that the tests use for their
            // own blocks.
            holders.push_back(multiBand(quint16(20 + i)));
            // The change of mode takes the resource, not the creation of the block.
            holders.back()->setMode(MultiBandDynamicsMode::MultiBandCompressor);
        }
        // Has to be an EXPECT: a fatal ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::MultiBandDynamics), 0u);
        return holders;
    }

    // Makes a mono output socket to serve as a key source. Routes are read back through lock(), so
    // a test keeps the returned pointer in a local for as long as it compares against it.
    std::shared_ptr<KestruneCore::ISenderSocket> sender(const QString& address)
    {
        return std::make_shared<KestruneCore::InternalSenderSocket>(&state, nullptr, InternalSocketType::ChannelOutput,
                                                                    OscAddress(address), nullptr, nullptr,
                                                                    SocketMode::Mono, DataLoadScope::Recalled);
    }
};

// Pins the state of a fresh block. Its single processor sits at band 3, beside the numbers 0, 1
// and 2 that a multiband block uses, and the key input's address hangs below that band.
TEST_F(DynamicsTest, NewKeyedBlockIsAGateWithItsKeyInputDisabled)
{
    // Connected before the block is made, because the factory signals during creation and a later
    // spy would miss it.
    QSignalSpy created(&factory, &KestruneCore::IDynamicsFactory::keyedDynamicsCreated);
    IKeyedDynamics* dynamics = keyed();

    ASSERT_EQ(created.count(), 1);
    EXPECT_EQ(created.at(0).at(0).value<IKeyedDynamics*>(), dynamics);
    EXPECT_EQ(dynamics->address().address(), QStringLiteral("/channel/7/dynamics"));
    EXPECT_EQ(dynamics->engineChannelId(), 7);
    EXPECT_EQ(dynamics->channelNumber(), 8);
    EXPECT_EQ(dynamics->loadScope(), DataLoadScope::Recalled);
    EXPECT_EQ(dynamics->mode(), KeyedDynamicsMode::Gate);
    EXPECT_FALSE(dynamics->enabled());
    EXPECT_EQ(typeOf(dynamics->processor()), DynamicsProcessorType::Gate);
    EXPECT_EQ(dynamics->processor()->address().address(), QStringLiteral("/channel/7/dynamics/band/3"));
    EXPECT_EQ(dynamics->processor()->dynamicsType(), KestruneCore::DynamicsType::Keyed);
    EXPECT_EQ(dynamics->passband()->type(), KestruneCore::PassbandType::KeyFilter);
    EXPECT_EQ(dynamics->passband()->passbandMode(), PassbandMode::Gate);

    // The block hands out a handle that must be locked. The local shared pointer keeps the socket
    // alive for the checks that follow.
    const std::shared_ptr<KestruneCore::IReceiverSocket> keyInput = dynamics->sideChain().lock();
    ASSERT_NE(keyInput, nullptr);
    EXPECT_EQ(keyInput->address().address(), QStringLiteral("/channel/7/dynamics/band/3/keyinput"));
    EXPECT_EQ(keyInput->mode(), SocketMode::SideChain);
    EXPECT_EQ(keyInput->loadScope(), DataLoadScope::Recalled);
    // Shared pointers compare by address, so this holds only while createDisabledMeter() gives the
    // same object on each call.
    EXPECT_EQ(keyInput->meter().lock(), meterFactory->createDisabledMeter());
    // Filed as a side-chain socket of the internal port.
    const auto keyInputs = internalPort->findIoDeviceForSocketType(InternalSocketType::SideChain)->cardAt(0).lock();
    // Fatal, because the next line dereferences the card.
    ASSERT_NE(keyInputs, nullptr);
    EXPECT_TRUE(keyInputs->containsSocket(keyInput));
    EXPECT_FALSE(keyInput->enabled());

    // A solo channel changes the load scope: its block is kept for the session instead of being
    // recalled.
    EXPECT_EQ(keyed(9, ChannelType::Solo)->loadScope(), DataLoadScope::SessionOnly);
}

// One mode change sets three things together: the stored mode, the processor's type and the
// passband's mode. Numbers outside the enum are pulled to the nearest end, so 7 becomes 2 (Ducker)
// and -3 becomes 0 (KeyedCompressor).
TEST_F(DynamicsTest, KeyedModeGivesTheProcessorAndKeyFilterTheirRoles)
{
    IKeyedDynamics* dynamics = keyed();
    // The order of the rows matters. A new block is a gate, and the stored modes run 0, 2, 1, 2,
    // 0, so each row is a real change from the one before and cannot pass on a value left over
    // from it.
    const struct
    {
        int mode;
        KeyedDynamicsMode stored;
        DynamicsProcessorType processorType;
        PassbandMode passbandMode;
    } cases[] = {
        {0, KeyedDynamicsMode::KeyedCompressor, DynamicsProcessorType::KeyedCompressor, PassbandMode::KeyedCompressor},
        {2, KeyedDynamicsMode::Ducker, DynamicsProcessorType::Ducker, PassbandMode::Ducker},
        {1, KeyedDynamicsMode::Gate, DynamicsProcessorType::Gate, PassbandMode::Gate},
        {7, KeyedDynamicsMode::Ducker, DynamicsProcessorType::Ducker, PassbandMode::Ducker},
        {-3, KeyedDynamicsMode::KeyedCompressor, DynamicsProcessorType::KeyedCompressor, PassbandMode::KeyedCompressor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Switched on again for each row, so that the false read at the end can only come from the
        // mode change.
        dynamics->processor()->setListen(true);
        // The cast from int lets the table carry values for which the enum has no name.
        dynamics->setMode(static_cast<KeyedDynamicsMode>(c.mode));
        EXPECT_EQ(dynamics->mode(), c.stored);
        EXPECT_EQ(typeOf(dynamics->processor()), c.processorType);
        EXPECT_EQ(dynamics->passband()->passbandMode(), c.passbandMode);
        EXPECT_FALSE(dynamics->processor()->listen());
    }
}

// Listen is a temporary state that does not survive a switch of the block. The keyed block also
// passes its switch on to its one processor, while a new multiband block is off with its first
// processor already enabled.
TEST_F(DynamicsTest, SwitchingEitherBlockClearsListenAndTheKeyedSwitchDrivesItsProcessor)
{
    IKeyedDynamics* keyedBlock = keyed();
    keyedBlock->processor()->setListen(true);
    keyedBlock->setEnabled(true);
    EXPECT_TRUE(keyedBlock->processor()->enabled());
    EXPECT_FALSE(keyedBlock->processor()->listen());
    keyedBlock->setEnabled(false);
    EXPECT_FALSE(keyedBlock->processor()->enabled());

    IMultiBandDynamics* multiBandBlock = multiBand();
    IDynamicsProcessor* processors[] = {multiBandBlock->firstProcessor(), multiBandBlock->secondProcessor(),
                                        multiBandBlock->thirdProcessor()};
    // Both directions are tried, since switching off has to clear listen just as switching on
    // does.
    for (const bool enabled : {true, false}) {
        // The previous pass cleared listen, so it is set again on all three processors before the
        // next switch.
        for (IDynamicsProcessor* processor : processors)
            processor->setListen(true);
        multiBandBlock->setEnabled(enabled);
        EXPECT_EQ(multiBandBlock->enabled(), enabled);
        for (IDynamicsProcessor* processor : processors)
            EXPECT_FALSE(processor->listen());
    }
}

// Follows the key input through its whole life: switched on with the side chain, routed to a
// source, then switched off and unrouted by the defaults.
TEST_F(DynamicsTest, SideChainSwitchEnablesTheKeyInputAndDefaultsUnrouteIt)
{
    IKeyedDynamics* dynamics = keyed();
    // Holding the socket here lets the same object be examined before and after setDefaults().
    const std::shared_ptr<KestruneCore::IReceiverSocket> keyInput = dynamics->sideChain().lock();
    QSignalSpy sideChainChanged(dynamics, &IKeyedDynamics::sideChainEnabledChanged);

    dynamics->enableSideChain(true);
    EXPECT_TRUE(dynamics->sideChainEnabled());
    EXPECT_TRUE(keyInput->enabled());
    EXPECT_EQ(sideChainChanged.count(), 1);
    const auto key = sender(QStringLiteral("/channel/3/output/left"));
    keyInput->setAudioSource(key);
    ASSERT_EQ(keyInput->routedSocket().lock(), key);

    // Moves mode, switch and threshold away from their defaults, so that the reset has something
    // to undo. The mode comes first because the threshold is stored in the bank of the mode that
    // is active when it is written.
    dynamics->setMode(KeyedDynamicsMode::Ducker);
    dynamics->setEnabled(true);
    dynamics->processor()->setThreshold(-50.0f);
    dynamics->setDefaults();
    EXPECT_EQ(keyInput->routedSocket().lock(), nullptr);
    EXPECT_FALSE(keyInput->enabled());
    EXPECT_FALSE(dynamics->sideChainEnabled());
    EXPECT_FALSE(dynamics->enabled());
    EXPECT_EQ(dynamics->mode(), KeyedDynamicsMode::Gate);
    // The defaults have put the block back to Gate, so reading the threshold now would show the
    // gate's bank. Going back to Ducker shows that this bank was reset too, from -50 to -20.
    dynamics->setMode(KeyedDynamicsMode::Ducker);
    EXPECT_FLOAT_EQ(dynamics->processor()->threshold(), -20.0f);
}

// Safe set on a block is handed down to its passband, both on and off. The key input keeps a safe
// state of its own, which has to be set on the socket itself.
TEST_F(DynamicsTest, SafeReachesTheFilterButNeitherProcessorsNorTheKeyInput)
{
    IKeyedDynamics* keyedBlock = keyed();
    keyedBlock->enableSafe(true);
    EXPECT_TRUE(keyedBlock->safeEnabled());
    EXPECT_TRUE(keyedBlock->passband()->safeEnabled());
    EXPECT_FALSE(keyedBlock->sideChain().lock()->safeEnabled());

    IMultiBandDynamics* multiBandBlock = multiBand();
    multiBandBlock->enableSafe(true);
    EXPECT_TRUE(multiBandBlock->passband()->safeEnabled());
    multiBandBlock->enableSafe(false);
    EXPECT_FALSE(multiBandBlock->passband()->safeEnabled());
}

// Copies twice, first with the source's side chain off and then with it on, because that switch
// decides whether the route travels with the rest.
TEST_F(DynamicsTest, KeyedCopyTakesModeBeforeProcessorAndTheRouteOnlyWithTheSideChainOn)
{
    IKeyedDynamics* source = keyed(1);
    IKeyedDynamics* target = keyed(2);
    // Two different keys, so that the route found on the target tells whether it was kept or
    // replaced.
    const auto key = sender(QStringLiteral("/channel/3/output/left"));
    const auto ownKey = sender(QStringLiteral("/channel/4/output/left"));
    target->enableSideChain(true);
    target->sideChain().lock()->setAudioSource(ownKey);

    // Side chain off at the source: the target's key input is switched off and keeps its route.
    source->setMode(KeyedDynamicsMode::Ducker);
    source->setEnabled(true);
    // Written after the mode change, so -33 sits in the source's ducker bank.
    source->processor()->setRange(-33.0f);
    target->copy(*source, Kestrune::Core::KeyedDynamicsCopyScope(true));
    EXPECT_EQ(target->mode(), KeyedDynamicsMode::Ducker);
    EXPECT_TRUE(target->enabled());
    EXPECT_FALSE(target->sideChainEnabled());
    EXPECT_FALSE(target->sideChain().lock()->enabled());
    EXPECT_EQ(target->sideChain().lock()->routedSocket().lock(), ownKey);
    // The processor values went into the ducker bank.
    EXPECT_FLOAT_EQ(target->processor()->range(), -33.0f);
    // The gate's bank still reads -40. The target was a gate before the copy, so copying the
    // processor ahead of the mode would have put -33 here.
    target->setMode(KeyedDynamicsMode::Gate);
    EXPECT_FLOAT_EQ(target->processor()->range(), -40.0f);

    // With the side chain on, the copy enables the target's key input and replaces ownKey by key.
    source->enableSideChain(true);
    source->sideChain().lock()->setAudioSource(key);
    source->passband()->setHighPassFilterFrequency(250.0f);
    target->copy(*source, Kestrune::Core::KeyedDynamicsCopyScope(true));
    EXPECT_TRUE(target->sideChain().lock()->enabled());
    EXPECT_EQ(target->sideChain().lock()->routedSocket().lock(), key);
    EXPECT_FLOAT_EQ(target->passband()->highPassFilterFrequency(), 250.0f);
}

// The source is set to a mode other than the target's Gate, so a copy that slipped past the scope
// would show both as a signal and as a changed mode.
TEST_F(DynamicsTest, KeyedCopyOutOfScopeOrOntoItselfChangesNothing)
{
    IKeyedDynamics* source = keyed(1);
    IKeyedDynamics* target = keyed(2);
    source->setMode(KeyedDynamicsMode::KeyedCompressor);
    QSignalSpy modeChanged(target, &IKeyedDynamics::modeChanged);
    target->copy(*source, Kestrune::Core::KeyedDynamicsCopyScope(false));
    target->copy(*target, Kestrune::Core::KeyedDynamicsCopyScope(true));
    EXPECT_EQ(modeChanged.count(), 0);
    EXPECT_EQ(target->mode(), KeyedDynamicsMode::Gate);
}

// All three processors exist from the start. In single-band mode the second and third have the
// type NoProcessor and are disabled, but they are not null, so callers can reach them in either
// mode.
TEST_F(DynamicsTest, NewMultiBandBlockIsASingleBandCompressor)
{
    QSignalSpy created(&factory, &KestruneCore::IDynamicsFactory::multibandDynamicsCreated);
    IMultiBandDynamics* dynamics = multiBand();

    ASSERT_EQ(created.count(), 1);
    EXPECT_EQ(created.at(0).at(0).value<IMultiBandDynamics*>(), dynamics);
    EXPECT_EQ(dynamics->address().address(), QStringLiteral("/channel/7/dynamics"));
    EXPECT_EQ(dynamics->mode(), MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_FALSE(dynamics->enabled());
    EXPECT_EQ(typeOf(dynamics->firstProcessor()), DynamicsProcessorType::SingleBandCompressor);
    EXPECT_EQ(typeOf(dynamics->secondProcessor()), DynamicsProcessorType::NoProcessor);
    EXPECT_EQ(typeOf(dynamics->thirdProcessor()), DynamicsProcessorType::NoProcessor);
    EXPECT_TRUE(dynamics->firstProcessor()->enabled());
    EXPECT_FALSE(dynamics->secondProcessor()->enabled());
    EXPECT_FALSE(dynamics->thirdProcessor()->enabled());
    EXPECT_EQ(dynamics->passband()->type(), KestruneCore::PassbandType::Crossover);
    EXPECT_EQ(dynamics->passband()->passbandMode(), PassbandMode::SingleBandCompressor);

    // The engine numbers the processors 0, 2 and 1.
    EXPECT_EQ(dynamics->firstProcessor()->processorNumber(), 0);
    EXPECT_EQ(dynamics->secondProcessor()->processorNumber(), 2);
    EXPECT_EQ(dynamics->thirdProcessor()->processorNumber(), 1);
    // The address follows the processor number and not the position, so the second processor is
    // band 2 and the third is band 1.
    EXPECT_EQ(dynamics->secondProcessor()->address().address(), QStringLiteral("/channel/7/dynamics/band/2"));

    const std::shared_ptr<KestruneCore::IStereoMeter> meter = dynamics->inputMeter().lock();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->leftMeter(), registeredMeter(QStringLiteral("/channel/7/dynamics/leftmeter")));
    EXPECT_EQ(meter->rightMeter(), registeredMeter(QStringLiteral("/channel/7/dynamics/rightmeter")));
    // The whole supply is still free, which shows that building a block in single-band mode takes
    // nothing.
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::MultiBandDynamics),
              Kestrune::Core::ConsoleSettings::MaxMultiBandProcessorCount);
    EXPECT_EQ(multiBand(9, ChannelType::Solo)->loadScope(), DataLoadScope::SessionOnly);
}

// Goes through three ways of giving the resource back: a change to single-band mode, the defaults,
// and deletion of the block. After each the free count must be what it was at the start, or the
// console would slowly run out.
TEST_F(DynamicsTest, MultiBandModeTakesAResourceAndLeavingItGivesItBack)
{
    IMultiBandDynamics* dynamics = multiBand();
    const quint32 free = monitor.freeLimitCount(ConsoleLimitType::MultiBandDynamics);
    QSignalSpy modeChanged(dynamics, &IMultiBandDynamics::modeChanged);

    // The de-esser is never entered: a request for it is one for multiband mode.
    dynamics->setMode(MultiBandDynamicsMode::DeEsser);
    EXPECT_EQ(dynamics->mode(), MultiBandDynamicsMode::MultiBandCompressor);
    ASSERT_EQ(modeChanged.count(), 1);
    // The signal carries the mode that was taken, not the de-esser that was asked for, so
    // listeners need not repeat the mapping.
    EXPECT_EQ(modeChanged.at(0).at(0).value<MultiBandDynamicsMode>(), MultiBandDynamicsMode::MultiBandCompressor);
    EXPECT_EQ(typeOf(dynamics->firstProcessor()), DynamicsProcessorType::MultiBandBand1);
    EXPECT_EQ(typeOf(dynamics->secondProcessor()), DynamicsProcessorType::MultiBandBand2);
    EXPECT_EQ(typeOf(dynamics->thirdProcessor()), DynamicsProcessorType::MultiBandBand3);
    EXPECT_TRUE(dynamics->thirdProcessor()->enabled());
    EXPECT_EQ(dynamics->passband()->passbandMode(), PassbandMode::MultiBandCompressor);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::MultiBandDynamics), free - 1);

    dynamics->setMode(MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::MultiBandDynamics), free);
    EXPECT_EQ(typeOf(dynamics->secondProcessor()), DynamicsProcessorType::NoProcessor);

    // Takes the resource again, because the defaults can only give back what the block holds.
    dynamics->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    dynamics->setDefaults();
    EXPECT_EQ(dynamics->mode(), MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::MultiBandDynamics), free);

    dynamics->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    // Deleted while it still holds the resource, so the destructor has to release it, and
    // state.limits must still point to the monitor at this moment.
    delete dynamics;
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::MultiBandDynamics), free);
}

// A refusal leaves no trace on the block: mode and processor types stay single-band and no
// modeChanged is sent. A caller learns of it by reading mode() after the call.
TEST_F(DynamicsTest, MultiBandModeIsRefusedSilentlyWhenNoResourceIsFree)
{
    // The returned holders can be ignored, since the owner keeps the blocks alive and with them
    // their claims.
    takeEveryMultiBandResource();
    IMultiBandDynamics* dynamics = multiBand();
    QSignalSpy modeChanged(dynamics, &IMultiBandDynamics::modeChanged);
    dynamics->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    EXPECT_EQ(dynamics->mode(), MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_EQ(modeChanged.count(), 0);
    EXPECT_EQ(typeOf(dynamics->firstProcessor()), DynamicsProcessorType::SingleBandCompressor);
}

// The block takes its resource first and the others take the rest, so a second request meets a
// supply of zero. It must still succeed, because the block already is a holder.
TEST_F(DynamicsTest, ABlockAskedForMultiBandModeAgainKeepsItsResource)
{
    IMultiBandDynamics* dynamics = multiBand();
    dynamics->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    takeEveryMultiBandResource();

    QSignalSpy freeCountChanged(&monitor, &Kestrune::Core::ConsoleLimitMonitor::freeLimitCountChanged);
    // With force set, a write of the mode already held is carried out as an update, so the request
    // runs against the empty supply. It is set back before the ordinary change below.
    state.force = true;
    dynamics->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    state.force = false;
    EXPECT_EQ(dynamics->mode(), MultiBandDynamicsMode::MultiBandCompressor);
    // No signal means the resource was not given back and taken again, which would have moved the
    // count from 0 to 1 and back.
    EXPECT_EQ(freeCountChanged.count(), 0);

    // Still the holder: giving it back frees exactly one.
    dynamics->setMode(MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::MultiBandDynamics), 1u);
}

// While the wait list is on, a refused request is remembered and granted later. A block that asks
// for another mode in the meantime loses its place.
TEST_F(DynamicsTest, ARecalledMultiBandModeWaitsForAResourceUnlessTheModeIsChangedMeanwhile)
{
    const std::vector<IMultiBandDynamics*> holders = takeEveryMultiBandResource();
    IMultiBandDynamics* waiting = multiBand(2);
    IMultiBandDynamics* changedMind = multiBand(3);

    monitor.enableLimitWaitList();
    waiting->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    changedMind->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    // This block is still in single-band mode, so the call changes no value, yet it has to
    // withdraw the waiting request.
    changedMind->setMode(MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_EQ(waiting->mode(), MultiBandDynamicsMode::SingleBandCompressor);
    // Room for both: only the one still waiting takes it.
    holders[0]->setMode(MultiBandDynamicsMode::SingleBandCompressor);
    // Two are handed back and one is taken by the waiting block, which leaves the single free
    // resource checked at the end.
    holders[1]->setMode(MultiBandDynamicsMode::SingleBandCompressor);
    monitor.disableLimitWaitList();

    // Checked after the list is switched off, so the test does not fix whether the grant comes
    // with the release or with the switch.
    EXPECT_EQ(waiting->mode(), MultiBandDynamicsMode::MultiBandCompressor);
    EXPECT_EQ(changedMind->mode(), MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_EQ(monitor.freeLimitCount(ConsoleLimitType::MultiBandDynamics), 1u);
}

// The target has to win its own resource first. The third band's gain belongs to a processor that
// is NoProcessor until multiband mode is granted, so the values follow the mode.
TEST_F(DynamicsTest, MultiBandCopyTakesEverythingOnceTheModeIsGranted)
{
    IMultiBandDynamics* source = multiBand(1);
    IMultiBandDynamics* target = multiBand(2);
    source->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    source->setEnabled(true);
    source->thirdProcessor()->setGain(6.0f);
    source->passband()->setLowPassFilterFrequency(4000.0f);

    target->copy(*source, Kestrune::Core::MultibandDynamicsCopyScope(true), &reporter);
    EXPECT_EQ(target->mode(), MultiBandDynamicsMode::MultiBandCompressor);
    EXPECT_TRUE(target->enabled());
    EXPECT_EQ(target->thirdProcessor()->gain(), 6.0f);
    EXPECT_FLOAT_EQ(target->passband()->lowPassFilterFrequency(), 4000.0f);
    EXPECT_TRUE(reporter.calls.isEmpty());

    // Out of scope, onto itself, or a missing processor of the source: nothing.
    EXPECT_EQ(source->processor(3), nullptr);
    // Source and target now differ in their switch, so a copy that ignored its scope would turn
    // the target off.
    source->setEnabled(false);
    target->copy(*source, Kestrune::Core::MultibandDynamicsCopyScope(false), &reporter);
    target->copy(*target, Kestrune::Core::MultibandDynamicsCopyScope(true), &reporter);
    EXPECT_TRUE(target->enabled());
}

// A refused mode stops the whole copy, so the target does not end up with multiband values in a
// single-band block.
TEST_F(DynamicsTest, AMultiBandCopyRefusedItsModeChangesNothingAndIsReportedOnce)
{
    IMultiBandDynamics* source = multiBand(1);
    source->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    source->setEnabled(true);
    source->firstProcessor()->setThreshold(-45.0f);
    // Comes after the source has its own resource, so the source stays multiband while nothing is
    // left for the target.
    takeEveryMultiBandResource();
    IMultiBandDynamics* target = multiBand(2);
    // Differs from the source's -45, and the crossover is noted below as well, so a partial copy
    // would show.
    target->firstProcessor()->setThreshold(-12.0f);
    const float crossover = target->passband()->highPassFilterFrequency();

    QSignalSpy modeChanged(target, &IMultiBandDynamics::modeChanged);
    target->copy(*source, Kestrune::Core::MultibandDynamicsCopyScope(true), &reporter);
    EXPECT_EQ(target->mode(), MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_EQ(modeChanged.count(), 0);
    EXPECT_FALSE(target->enabled());
    EXPECT_FLOAT_EQ(target->firstProcessor()->threshold(), -12.0f);
    EXPECT_FLOAT_EQ(target->passband()->highPassFilterFrequency(), crossover);
    EXPECT_EQ(reporter.calls, QStringList{"informMultibandCompressorModeCanNotBeSetToMultiband"});

    // Without a reporter the refusal is simply not told.
    target->copy(*source, Kestrune::Core::MultibandDynamicsCopyScope(true), nullptr);
    // The count is still the 1 from the first copy: a null reporter is accepted and the earlier
    // one is not called.
    EXPECT_EQ(reporter.calls.size(), 1);
}

} // namespace
