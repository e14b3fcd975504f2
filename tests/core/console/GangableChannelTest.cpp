/*
 * Exercises the shared channel base with real processing blocks, while the gang controller, solo
 * bus, bus sends and limits are recording or scripted doubles. The fixture builds a strip of
 * blocks per engine id, wraps it in a minimal channel and resets that channel to defaults before a
 * test touches it. Tests then drive the channel through its properties or copy(), and read the
 * result from the blocks and from the calls the doubles logged. All channels of a test share one
 * state, one set of limits and one gang factory, so a change to the limits affects every channel
 * from then on.
 */
#include "core/console/GangableChannel.h"

#include "core/console/ChannelOscAddressBuilder.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/IDynamicsOscAddressBuilder.h"
#include "core/console/IEqualiserOscAddressBuilder.h"
#include "core/console/IInputOscAddressBuilder.h"
#include "core/console/IInsertOscAddressBuilder.h"
#include "core/console/IOutputOscAddressBuilder.h"
#include "core/processing/DynamicsFactory.h"
#include "core/processing/DynamicsProcessorFactory.h"
#include "core/processing/EqualiserBandFactory.h"
#include "core/processing/EqualiserBandsFactory.h"
#include "core/processing/EqualiserFactory.h"
#include "core/processing/InputFactory.h"
#include "core/processing/InsertFactory.h"
#include "core/processing/OutputFactory.h"
#include "core/processing/PannerFactory.h"
#include "core/processing/PassbandFactory.h"
#include "core/processing/ValvoraFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/ChangeLog.h"
#include "tests/support/FakeChannelBusSends.h"
#include "tests/support/RecordingAudioReceiver.h"
#include "tests/support/RecordingAudioSource.h"
#include "tests/support/RecordingChannelBusSend.h"
#include "tests/support/RecordingConsoleLimits.h"
#include "tests/support/RecordingCopyLimitReporter.h"
#include "tests/support/RecordingSoloBus.h"
#include "tests/support/ScriptedGangController.h"

#include <QSignalSpy>

using Common::OscAddress;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::ChannelCopyScope;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::EqDynamicsOrder;
using KestruneCore::BusMode;
using KestruneCore::ChannelType;
using KestruneCore::GangLockState;
using KestruneCore::IGangableChannel;
using KestruneCore::InputPolarity;
using KestruneCore::ISoloable;

namespace {

// Hands each channel a controller whose lock state the test sets.
class ScriptedGangControllerFactory : public KestruneCore::IGangControllerFactory
{
public:
    // The tests here create channels only, so the graphic equaliser overload has nothing to
    // supply.
    std::unique_ptr<KestruneCore::IGangController<KestruneCore::IGraphicEqualiser>> createControllerFor(
        KestruneCore::IGraphicEqualiser*) override
    {
        return nullptr;
    }

    std::unique_ptr<KestruneCore::IGangController<IGangableChannel>> createControllerFor(
        IGangableChannel* channel) override
    {
        auto controller = std::make_unique<ScriptedGangController<IGangableChannel>>(channel);
        // Ownership goes to the caller with the returned pointer, and last is only a view of it.
        // It names the newest controller, so a test has to read it before it creates another
        // channel.
        last = controller.get();
        return controller;
    }

    ScriptedGangController<IGangableChannel>* last = nullptr;
};

// The blocks of one strip, built by their own factories.
struct Strip
{
    // A null member stands for a block the channel does not have. A default-constructed Strip
    // therefore gives a channel with no blocks at all.
    KestruneCore::IInput* input = nullptr;
    KestruneCore::IValvora* valvora = nullptr;
    KestruneCore::IOutput* output = nullptr;
    KestruneCore::IInsert* insertA = nullptr;
    KestruneCore::IInsert* insertB = nullptr;
    KestruneCore::IEqualiser* equaliser = nullptr;
    KestruneCore::IMultiBandDynamics* multiBandDynamics = nullptr;
    KestruneCore::IKeyedDynamics* keyedDynamics = nullptr;
    Kestrune::Core::IPanner* panner = nullptr;
};

// A channel kind made only of the shared channel base.
class TestChannel : public KestruneCore::GangableChannel<IGangableChannel>
{
public:
    // The engine id is passed for both ids of the base, so a test has one number to think about.
    // The sends and the gang factory may be null: without sends busSendCount() is 0, and without a
    // factory gangController() is null.
    TestChannel(KestruneCore::IConsoleState* state, ChannelType kind, unsigned short engineId, const Strip& strip,
                KestruneCore::IChannelBusSends* sends, KestruneCore::IGangControllerFactory* gangs, QObject* parent)
        : GangableChannel(state, engineId, engineId, strip.input, strip.valvora, strip.output, strip.insertA,
                          strip.insertB, strip.equaliser, strip.multiBandDynamics, strip.keyedDynamics, strip.panner, nullptr,
                          DataLoadScope::Recalled, parent)
        , kind(kind)
    {
        setBusSends(sends);
        createGangController(gangs);
    }

    ChannelType type() const override { return kind; }
    ChannelType channelType() const override { return kind; }
    ChannelCopyScope scope() const override { return ChannelCopyScope::All(); }
    ChannelMode defaultStereoState() const override { return ChannelMode::Mono; }
    QString defaultName() const override { return QStringLiteral("Channel %1").arg(channelNumber()); }

    ChannelType kind;
};

class GangableChannelTest : public ProcessingFixture
{
protected:
    // The order of these members matters. Several factories take the address of an earlier one, as
    // the equaliser factory does with the bands and passband factories, so a factory must be
    // declared after those it points to.
    std::shared_ptr<Kestrune::Core::ConsoleSettings> settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    RecordingConsoleLimits limits;
    KestruneCore::InputFactory inputFactory{meterFactory};
    KestruneCore::ValvoraFactory valvoraFactory{meterFactory};
    KestruneCore::OutputFactory outputFactory{sourceFactory, meterFactory};
    KestruneCore::InsertFactory insertFactory{&receiverFactory, sourceFactory, meterFactory};
    KestruneCore::EqualiserBandFactory bandFactory{meterFactory};
    KestruneCore::EqualiserBandsFactory bandsFactory{settings, &bandFactory};
    KestruneCore::PassbandFactory passbandFactory;
    Kestrune::Core::EqualiserFactory equaliserFactory{&bandsFactory, &passbandFactory, meterFactory, sourceFactory};
    KestruneCore::DynamicsProcessorFactory processorFactory{meterFactory};
    KestruneCore::DynamicsFactory dynamicsFactory{&processorFactory, &passbandFactory, meterFactory,
                                                  localSocketFactory};
    Kestrune::Core::PannerFactory pannerFactory;
    ScriptedGangControllerFactory gangs;

    // The state belongs to the base fixture and outlives limits, which is a member here. The
    // pointer is therefore set once limits exists and cleared in the destructor, before limits is
    // destroyed.
    GangableChannelTest() { state.limits = &limits; }
    // The blocks give their resources back when the owner deletes them, after this.
    ~GangableChannelTest() override { state.limits = nullptr; }

    // Builds all blocks for one engine id and channel type from a single address root. The two
    // inserts come from the same factory and differ only in their address builder, one before and
    // one after processing. The blocks are parented to owner, not to the channel, so they do not
    // go away with a channel that a test keeps on the stack.
    Strip strip(unsigned short engineId, ChannelType type)
    {
        KestruneCore::ChannelOscAddressBuilder root(OscAddress(QStringLiteral("/channel")), engineId, nullptr);
        Strip made;
        made.input = inputFactory.createInput(engineId, type, &state, root.inputAddressBuilder(), &owner);
        made.valvora = valvoraFactory.createValvora(&state, root.valvoraOscAddressBuilder(), engineId, type, &owner);
        made.output = outputFactory.createOutput(&state, root.outputAddressBuilder(), engineId, type, nullptr, &owner);
        made.insertA =
            insertFactory.createInsert(&state, root.preProcessingInsertOscBuilder(), engineId, type, nullptr, &owner);
        made.insertB =
            insertFactory.createInsert(&state, root.postProcessingInsertOscBuilder(), engineId, type, nullptr, &owner);
        made.equaliser =
            equaliserFactory.createEqualiser(root.equaliserAddressBuilder(), &state, engineId, type, nullptr, &owner);
        made.multiBandDynamics =
            dynamicsFactory.createMultiBandDynamics(&state, engineId, type, root.dynamicsAddressBuilder(), &owner);
        made.keyedDynamics = dynamicsFactory.createKeyedDynamics(&state, engineId, type, root.dynamicsAddressBuilder(),
                                                                 nullptr, &owner);
        made.panner = pannerFactory.createPanner(root.panAddressBuilder(), &state, engineId, engineId, type,
                                                 Kestrune::Core::PanType::Channel, &owner);
        return made;
    }

    // Creates a channel owned by the fixture and brings it to its defaults. The reset runs before
    // the caller can attach a spy or a change log, so those see only what the test itself does. It
    // also means that a scripted controller may already have recorded calls when the test first
    // looks at it.
    TestChannel* channel(unsigned short engineId, ChannelType type = ChannelType::Input,
                         KestruneCore::IChannelBusSends* sends = nullptr)
    {
        auto* made = new TestChannel(&state, type, engineId, strip(engineId, type), sends, &gangs, &owner);
        made->setDefaults();
        return made;
    }
};

TEST_F(GangableChannelTest, TheCopyableViewHoldsTheBlocksAndTheEqualisersPassband)
{
    const Strip blocks = strip(5, ChannelType::Input);
    TestChannel full(&state, ChannelType::Input, 5, blocks, nullptr, nullptr, &owner);
    const Kestrune::Core::CopyableAudioChannelBlocks* view = full.copyable();
    EXPECT_EQ(view->input, blocks.input);
    EXPECT_EQ(view->valvora, blocks.valvora);
    EXPECT_EQ(view->insertA, blocks.insertA);
    EXPECT_EQ(view->insertB, blocks.insertB);
    EXPECT_EQ(view->equaliser, blocks.equaliser);
    // The passband is not part of the strip: the view takes it from the equaliser, which is why
    // the bare channel below must give null here instead of reaching through a missing equaliser.
    EXPECT_EQ(view->passband, blocks.equaliser->passband());
    EXPECT_EQ(view->multiBandDynamics, blocks.multiBandDynamics);
    EXPECT_EQ(view->keyedDynamics, blocks.keyedDynamics);
    EXPECT_EQ(view->panner, blocks.panner);
    EXPECT_EQ(full.output(), blocks.output);
    EXPECT_EQ(full.gangController(), nullptr);

    TestChannel bare(&state, ChannelType::Solo, 6, Strip(), nullptr, nullptr, &owner);
    EXPECT_EQ(bare.copyable()->passband, nullptr);
    EXPECT_EQ(bare.copyable()->valvora, nullptr);
}

TEST_F(GangableChannelTest, AWidthChangeUnsolosAndReachesEveryBlockWithSockets)
{
    TestChannel* input = channel(3);
    RecordingSoloBus soloBus;
    input->registerSoloBus(&soloBus);
    input->setSoloed(true);
    input->input()->setPolarity(InputPolarity::BothReversed);
    // Attached after the solo, so the single signal expected below is the unsolo caused by the
    // width change.
    QSignalSpy soloedChanged(input, &ISoloable::soloedChanged);

    input->stereoModeProperty.setValue(ChannelMode::Stereo, false, ValueChangeReason::Direct);
    EXPECT_FALSE(input->soloed());
    ASSERT_EQ(soloedChanged.count(), 1);
    // The cast makes the pair hold the interface pointer, the same type the channel was registered
    // under with the bus.
    EXPECT_EQ(soloBus.changes.back(), std::make_pair(static_cast<ISoloable*>(input), false));

    // A one-sided reversal tells the cases apart: it must survive the refused LCR, where the
    // channel stays stereo, and must be gone after the change to mono.
    input->input()->setPolarity(InputPolarity::LeftReversed);
    // LCR is refused, and the blocks are told the width the channel keeps.
    input->stereoModeProperty.setValue(ChannelMode::LCR, false, ValueChangeReason::Direct);
    EXPECT_EQ(input->stereoMode(), ChannelMode::Stereo);
    EXPECT_EQ(input->input()->polarity(), InputPolarity::LeftReversed);

    input->stereoModeProperty.setValue(ChannelMode::Mono, false, ValueChangeReason::Direct);
    EXPECT_EQ(input->input()->polarity(), InputPolarity::NotReversed);
    auto* output = dynamic_cast<RecordingAudioSource*>(input->output()->audioSource());
    ASSERT_NE(output, nullptr);
    // Only the last three calls are compared, since building the channel and resetting it may have
    // logged earlier ones. The three writes give 1 for stereo, 1 again for the refused LCR and 0
    // for mono. The repeated 1 shows that the blocks are told even when the width did not change.
    EXPECT_EQ(output->calls.mid(output->calls.size() - 3),
              (QStringList{"setStereoMode(1)", "setStereoMode(1)", "setStereoMode(0)"}));
    for (KestruneCore::IInsert* insert : {input->insertA(), input->insertB()}) {
        auto* receiver = dynamic_cast<RecordingAudioReceiver*>(insert->audioReceiver());
        ASSERT_NE(receiver, nullptr);
        EXPECT_EQ(receiver->calls.mid(receiver->calls.size() - 3),
                  (QStringList{"setStereoMode(1)", "setStereoMode(1)", "setStereoMode(0)"}));
    }
}

TEST_F(GangableChannelTest, CopyTakesEveryScopedBlockAndTheOrder)
{
    TestChannel* source = channel(3);
    TestChannel* target = channel(4);
    // Each block gets a value that differs from the one a fresh channel has, so that a block left
    // out of the copy shows up as an unchanged value on the target.
    source->input()->setTrim(6.0f);
    source->valvora()->setBias(5);
    source->insertA()->setSendTrim(4.0f);
    source->insertB()->setReturnTrim(-4.0f);
    source->equaliser()->setEnabled(true);
    source->equaliser()->passband()->setHighPassFilterFrequency(120.0f);
    source->multiBandDynamics()->setEnabled(true);
    source->keyedDynamics()->setMode(KestruneCore::KeyedDynamicsMode::Ducker);
    source->panner()->balanceProperty.setValue(0.5f, false, ValueChangeReason::Direct);
    source->eqDynamicsOrderProperty.setValue(EqDynamicsOrder::DynamicsFirst, false, ValueChangeReason::Direct);
    // Logging starts after the target's own reset, so the one entry expected is the change from
    // EqualiserFirst to DynamicsFirst made by the copy, and its reason must say so.
    ChangeLog<EqDynamicsOrder> order(target->eqDynamicsOrderProperty);

    target->copy(*source, ChannelCopyScope::All(), nullptr);
    EXPECT_EQ(target->input()->trim(), 6.0f);
    EXPECT_EQ(target->valvora()->bias(), 5);
    EXPECT_EQ(target->insertA()->sendTrim(), 4.0f);
    EXPECT_EQ(target->insertB()->returnTrim(), -4.0f);
    EXPECT_TRUE(target->equaliser()->enabled());
    EXPECT_EQ(target->equaliser()->passband()->highPassFilterFrequency(), 120.0f);
    EXPECT_TRUE(target->multiBandDynamics()->enabled());
    EXPECT_EQ(target->keyedDynamics()->mode(), KestruneCore::KeyedDynamicsMode::Ducker);
    EXPECT_EQ(target->panner()->balance(), 0.5f);
    EXPECT_EQ(target->eqDynOrder(), EqDynamicsOrder::DynamicsFirst);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order.last().reason, ValueChangeReason::Copy);

    // Without block scopes only the channel values go over.
    TestChannel* other = channel(5);
    // The source is still fully altered here: its trim is 6, yet the target stays at 0 because the
    // scope names no block.
    other->copy(*source, ChannelCopyScope::None(), nullptr);
    EXPECT_EQ(other->name(), source->name());
    EXPECT_EQ(other->input()->trim(), 0.0f);
    EXPECT_FALSE(other->equaliser()->enabled());
    EXPECT_FALSE(other->multiBandDynamics()->enabled());

    // A solo channel takes only the channel values.
    TestChannel* solo = channel(6, ChannelType::Solo);
    solo->copy(*source, ChannelCopyScope::All(), nullptr);
    EXPECT_EQ(solo->input()->trim(), 0.0f);
    // The order stays behind together with the blocks. The source has DynamicsFirst and the scope
    // is All, so the channel type alone decides this.
    EXPECT_EQ(solo->eqDynOrder(), EqDynamicsOrder::EqualiserFirst);
    EXPECT_EQ(solo->name(), source->name());
}

TEST_F(GangableChannelTest, RefusedResourcesOfACopyReachTheReporter)
{
    TestChannel* source = channel(3);
    TestChannel* target = channel(4);
    source->valvora()->setEnabled(true);
    source->multiBandDynamics()->setMode(KestruneCore::MultiBandDynamicsMode::MultiBandCompressor);
    ASSERT_TRUE(source->valvora()->enabled());
    // The grant is withdrawn only after the source has its resources. Were it withdrawn earlier,
    // the source could not be enabled and the copy would have nothing to be refused.
    limits.grant = false;
    RecordingCopyLimitReporter reporter;

    target->copy(*source, ChannelCopyScope::All(), &reporter);
    EXPECT_FALSE(target->valvora()->enabled());
    // The list comparison also fixes the order, the valvora report before the dynamics one, and
    // that each refusal is reported once.
    EXPECT_EQ(reporter.calls, (QStringList{"informValvoraCanNotBeEnabled",
                                           "informMultibandCompressorModeCanNotBeSetToMultiband"}));
}

TEST_F(GangableChannelTest, BusSendsAreCopiedSendBySendByBusId)
{
    FakeChannelBusSends sourceSends;
    FakeChannelBusSends targetSends;
    RecordingChannelBusSend sourceAux(0, BusMode::Aux);
    RecordingChannelBusSend sourceMaster(24, BusMode::Master);
    RecordingChannelBusSend targetMaster(24, BusMode::Master);
    RecordingChannelBusSend targetAux(0, BusMode::Aux);
    RecordingChannelBusSend targetOnly(7, BusMode::Aux);
    // The two lists hold the shared buses in opposite order, and the target has bus 7 in addition.
    // Matching by position would pair master with aux, while matching by id pairs 24 with 24 and 0
    // with 0 and leaves 7 alone.
    sourceSends.list = {&sourceAux, &sourceMaster};
    targetSends.list = {&targetMaster, &targetAux, &targetOnly};
    TestChannel* source = channel(3, ChannelType::Input, &sourceSends);
    TestChannel* target = channel(4, ChannelType::Input, &targetSends);

    EXPECT_EQ(source->busSendCount(), 2);
    EXPECT_EQ(source->busSend(24), &sourceMaster);
    EXPECT_EQ(source->busSend(7), nullptr);
    // A channel built without any sends object reports zero sends.
    EXPECT_EQ(channel(5)->busSendCount(), 0);

    target->copy(*source, ChannelCopyScope::All(), nullptr);
    EXPECT_EQ(targetMaster.copiedFrom, (QList<const Kestrune::Core::ICopyableChannelBusSend*>{&sourceMaster}));
    EXPECT_EQ(targetAux.copiedFrom, (QList<const Kestrune::Core::ICopyableChannelBusSend*>{&sourceAux}));
    EXPECT_TRUE(targetOnly.copiedFrom.isEmpty());
    ASSERT_EQ(targetAux.copyScopes.size(), 1u);
    EXPECT_TRUE(targetAux.copyScopes[0].auxSends());

    // The count stays at 1 because the send is not asked to copy at all when the scope is empty.
    target->copy(*source, ChannelCopyScope::None(), nullptr);
    EXPECT_EQ(targetAux.copiedFrom.size(), 1);
}

TEST_F(GangableChannelTest, WhileAnotherMemberHoldsTheGangGainWritesAreIgnored)
{
    TestChannel* input = channel(3);
    // Taken straight after channel(), while the newest controller is still the one for this input.
    ScriptedGangController<IGangableChannel>* controller = gangs.last;
    input->setFaderGain(-10.0f);
    QSignalSpy faderChanged(input, &KestruneCore::IChannel::faderGainChanged);

    // Setting the scripted state notifies nobody. gangLock() sees it at once, but the work that
    // goes with a lock change waits for notifyGangLockChanged() further down.
    controller->state = GangLockState::Locked;
    EXPECT_TRUE(input->gangLock());
    // The setter hands back the value it was given, not the gain that was kept. The refusal shows
    // only in faderGain(), which still reads -10.
    EXPECT_EQ(input->gainPropertySetter(0.0f), 0.0f);
    input->setFaderGain(0.0f);
    EXPECT_EQ(input->faderGain(), -10.0f);
    EXPECT_EQ(faderChanged.count(), 0);
    // The gang still moves it.
    input->faderGainProperty.accessor().setByGangDelta(3.0f);
    EXPECT_EQ(input->gangedFaderGain(), -7.0f);

    QSignalSpy lockChanged(input, &IGangableChannel::gangLockChanged);
    // Pretends that a crossfade is under way. Taking the lock has to stop it as well as turn off
    // loading, or a recall could go on moving a fader that another member holds.
    input->faderGainProperty.crossfadeRunning().store(true);
    input->notifyGangLockChanged();
    EXPECT_FALSE(input->faderGainProperty.loadEnabled());
    EXPECT_FALSE(input->faderGainProperty.crossfadeRunning().load());
    controller->state = GangLockState::Free;
    input->notifyGangLockChanged();
    EXPECT_TRUE(input->faderGainProperty.loadEnabled());
    // One signal for each notification, first for the lock and then for its release.
    EXPECT_EQ(lockChanged.count(), 2);
}

TEST_F(GangableChannelTest, TouchesReachTheGangAndDefaultsLeaveIt)
{
    TestChannel* input = channel(3);
    ScriptedGangController<IGangableChannel>* controller = gangs.last;

    input->setFaderTouched(true);
    // Loading is off for as long as the fader is touched, and the release brings it back.
    EXPECT_FALSE(input->faderGainProperty.loadEnabled());
    input->setFaderTouched(false);
    EXPECT_TRUE(input->faderGainProperty.loadEnabled());
    EXPECT_EQ(controller->touches, (QList<bool>{true, false}));

    QSignalSpy gangIdChanged(input, &IGangableChannel::gangIdChanged);
    input->setGangId(7);
    // Repeating the same id must not signal again, so the count below stays at 1.
    input->setGangId(7);
    EXPECT_EQ(gangIdChanged.count(), 1);
    // The channel was already reset once when it was created, so the leave is counted from here
    // and not from zero.
    const int leavesBefore = controller->leaves;
    input->setDefaults();
    EXPECT_EQ(controller->leaves, leavesBefore + 1);
    EXPECT_EQ(input->gangId(), 0u);
    // The reset takes the id from 7 back to 0, and the signal count is still the 1 from
    // setGangId().
    EXPECT_EQ(gangIdChanged.count(), 1);
    EXPECT_EQ(input->eqDynOrder(), EqDynamicsOrder::EqualiserFirst);
}

} // namespace
