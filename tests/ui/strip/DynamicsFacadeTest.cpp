/*
 * Exercises the dynamics facades against core objects: values written on a facade must arrive in
 * the core, and core changes must be readable and signalled on the facade. Apart from the holder
 * test, each test has a factory wrap a core block or processor under facadeParent, then drives one
 * side and reads the other. Many writes go by property name, which covers the Qt property wiring
 * as well as the setters. SignalLog gathers signal names, so it has to exist before the change it
 * is to catch; comparing its whole list also checks order and repeats.
 */
#include "tests/ui/strip/EqualiserDynamicsFixture.h"

#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IPassband.h"
#include "tests/support/SignalLog.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/strip/Dynamics.h"
#include "ui/strip/DynamicsProcessor.h"
#include "ui/strip/KeyedDynamics.h"
#include "ui/strip/MultiDynamics.h"

#include <QSignalSpy>

#include <vector>

using KestruneCore::KeyedDynamicsMode;
using KestruneCore::MultiBandDynamicsMode;
using UserInterface::DynamicsProcessor;
using UserInterface::KeyedDynamics;
using UserInterface::MultiDynamics;

namespace {

// Adds nothing to the shared fixture; TEST_F takes the suite name from the class, so this gives
// the tests below a suite of their own.
class DynamicsFacadeTest : public EqualiserDynamicsFixture
{
};

TEST_F(DynamicsFacadeTest, ProcessorForwardsEveryValueAndSignalsEachCoreChange)
{
    KestruneCore::IKeyedDynamics* core = coreKeyedDynamics();
    KestruneCore::IDynamicsProcessor* coreProcessor = core->processor();
    DynamicsProcessor* processor = processors.createProcessorFor(coreProcessor, &facadeParent);
    // Fatal, because the next line dereferences the meter. The meter belongs to the parent handed
    // to the factory, not to the processor facade.
    ASSERT_NE(processor->meter(), nullptr);
    EXPECT_EQ(processor->meter()->parent(), &facadeParent);

    SignalLog log(processor);
    // Negating the core's present value makes this a real change whatever the default is, which
    // the enabledChanged check at the end relies on.
    processor->setProperty("enabled", !coreProcessor->enabled());
    processor->setProperty("listen", true);
    processor->setProperty("threshold", -30.0f);
    processor->setProperty("attack", 0.02f);
    processor->setProperty("release", 0.5f);
    processor->setProperty("hold", 0.1f);
    processor->setProperty("range", -40.0f);
    processor->setProperty("ratio", 4.0f);
    processor->setProperty("gain", 6.0f);

    EXPECT_TRUE(coreProcessor->listen());
    EXPECT_FLOAT_EQ(processor->threshold(), coreProcessor->threshold());
    EXPECT_FLOAT_EQ(coreProcessor->threshold(), -30.0f);
    // Attack, release, hold and range are compared between facade and core instead of with the
    // written number, so these checks hold even if the core adjusts a value.
    EXPECT_FLOAT_EQ(processor->attack(), coreProcessor->attack());
    EXPECT_FLOAT_EQ(processor->release(), coreProcessor->release());
    EXPECT_FLOAT_EQ(processor->hold(), coreProcessor->hold());
    EXPECT_FLOAT_EQ(processor->range(), coreProcessor->range());
    EXPECT_FLOAT_EQ(coreProcessor->ratio(), 4.0f);
    EXPECT_FLOAT_EQ(coreProcessor->gain(), 6.0f);
    EXPECT_EQ(processor->enabled(), coreProcessor->enabled());
    // Membership is enough here: neither the order of the signals nor a repeat makes the test
    // fail.
    for (const char* name : {"enabledChanged", "listenChanged", "thresholdChanged", "ratioChanged", "gainChanged"})
        EXPECT_TRUE(log.names.contains(QString::fromLatin1(name))) << name;
}

// The core counts knees 0, 1, 2; the facade shows them as hard, medium and soft with widths of 0,
// 6 and 12 dB. Both directions of the mapping are checked.
TEST_F(DynamicsFacadeTest, KneeMapsToTheCoreKneeAndItsWidth)
{
    KestruneCore::IDynamicsProcessor* coreProcessor = coreKeyedDynamics()->processor();
    DynamicsProcessor* processor = processors.createProcessorFor(coreProcessor, &facadeParent);

    struct Case
    {
        int core;
        DynamicsProcessor::DynamicsKnee knee;
        float width;
    };
    for (const Case& c : {Case{0, DynamicsProcessor::HardKnee, 0.0f}, Case{1, DynamicsProcessor::MediumKnee, 6.0f},
                          Case{2, DynamicsProcessor::SoftKnee, 12.0f}}) {
        SCOPED_TRACE(c.core);
        coreProcessor->setKnee(c.core);
        EXPECT_EQ(processor->knee(), c.knee);
        EXPECT_FLOAT_EQ(processor->property("kneeInDb").toFloat(), c.width);

        // Moves the core off the wanted knee so that the write below has something to do. For case
        // 2 the core goes 2, 0, 2; case 0 has to step aside to 1 instead.
        coreProcessor->setKnee(c.core == 0 ? 1 : 0);
        processor->setProperty("knee", int(c.knee));
        EXPECT_EQ(coreProcessor->knee(), c.core);
    }

    QSignalSpy knee(processor, &DynamicsProcessor::kneeChanged);
    // The loop left the core at 2, so going to 1 is a change and must be signalled once.
    coreProcessor->setKnee(1);
    EXPECT_EQ(knee.count(), 1);
    // 3 lies one past the last knee. The setter must drop it: the core stays at 1 and the signal
    // count does not grow.
    processor->setKnee(static_cast<DynamicsProcessor::DynamicsKnee>(3));
    EXPECT_EQ(coreProcessor->knee(), 1);
    EXPECT_EQ(knee.count(), 1);
}

TEST_F(DynamicsFacadeTest, KeyedModesAndNamesFollowTheCoreAndValuesOutsideTheTableAreIgnored)
{
    KestruneCore::IKeyedDynamics* core = coreKeyedDynamics();
    KeyedDynamics* keyed = dynamics.createKeyedDynamics(core, &facadeParent);

    const std::pair<KeyedDynamics::KeyedDynamicsMode, const char*> cases[] = {
        {KeyedDynamics::KeyedCompressor, "Comp"}, {KeyedDynamics::Gate, "Gate"}, {KeyedDynamics::Ducker, "Ducker"}};
    // Each mode differs from the one before it, and the first must differ from the mode a new
    // block starts in; otherwise the expected signals would have no change behind them.
    for (const auto& [mode, name] : cases) {
        SCOPED_TRACE(name);
        SignalLog log(keyed);
        keyed->setProperty("mode", int(mode));
        // Facade and core enumerations are compared as plain integers, so their numbering has to
        // stay in step.
        EXPECT_EQ(int(core->mode()), int(mode));
        EXPECT_EQ(keyed->mode(), mode);
        EXPECT_EQ(keyed->modeName(), QString::fromLatin1(name));
        // An exact list: one mode signal followed by one name signal. The log is created anew in
        // each pass, so earlier passes don't leak in.
        EXPECT_EQ(log.names, (QStringList{"modeChanged", "modeNameChanged"}));
    }

    SignalLog log(keyed);
    // The loop ended on Ducker, so that is the mode an ignored value has to leave behind, with
    // nothing logged.
    keyed->setMode(static_cast<KeyedDynamics::KeyedDynamicsMode>(3));
    EXPECT_EQ(core->mode(), KeyedDynamicsMode::Ducker);
    EXPECT_TRUE(log.names.isEmpty());
}

TEST_F(DynamicsFacadeTest, KeyedBlockForwardsSwitchesSafeSideChainAndClear)
{
    KestruneCore::IKeyedDynamics* core = coreKeyedDynamics();
    KeyedDynamics* keyed = dynamics.createKeyedDynamics(core, &facadeParent);
    ASSERT_NE(keyed->processor(), nullptr);
    ASSERT_NE(keyed->passband(), nullptr);
    ASSERT_NE(keyed->sideChain(), nullptr);

    SignalLog log(keyed);
    keyed->setProperty("enabled", true);
    keyed->setProperty("sideChainEnabled", true);
    keyed->setProperty("safeEnabled", true);
    EXPECT_TRUE(core->enabled());
    EXPECT_TRUE(core->sideChainEnabled());
    EXPECT_TRUE(core->safeEnabled());
    // Safe is passed on: one write on the block also sets the core's passband, and the passband
    // facade reads the same state.
    EXPECT_TRUE(core->passband()->safeEnabled());
    EXPECT_TRUE(keyed->passband()->safeEnabled());
    // Although safe reaches the passband too, the block itself announces it once.
    EXPECT_EQ(log.names, (QStringList{"enabledChanged", "sideChainEnabledChanged", "safeEnabledChanged"}));

    // Leaves Gate first, so that finding Gate after clear() proves that clear() resets the mode.
    // The two switches were turned on above for the same purpose.
    keyed->setMode(KeyedDynamics::Ducker);
    keyed->clear();
    EXPECT_FALSE(keyed->enabled());
    EXPECT_FALSE(keyed->sideChainEnabled());
    EXPECT_EQ(keyed->mode(), KeyedDynamics::Gate);
}

TEST_F(DynamicsFacadeTest, MultiModesMapToTheCoreModes)
{
    KestruneCore::IMultiBandDynamics* core = coreMultiDynamics();
    MultiDynamics* multi = dynamics.createMultiDynamics(core, &facadeParent);

    SignalLog log(multi);
    // A new block is in single band mode, so multiband has to come first for the write to count as
    // a change.
    multi->setProperty("mode", int(MultiDynamics::MultiBandCompressor));
    EXPECT_EQ(core->mode(), MultiBandDynamicsMode::MultiBandCompressor);
    EXPECT_EQ(multi->mode(), MultiDynamics::MultiBandCompressor);
    EXPECT_EQ(multi->modeName(), QStringLiteral("MultiBand"));
    EXPECT_EQ(log.names, (QStringList{"modeChanged", "modeNameChanged"}));

    multi->setProperty("mode", int(MultiDynamics::SingleBandCompressor));
    EXPECT_EQ(core->mode(), MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_EQ(multi->mode(), MultiDynamics::SingleBandCompressor);
    EXPECT_EQ(multi->modeName(), QStringLiteral("Comp"));
}

TEST_F(DynamicsFacadeTest, MultiModeIgnoresTheDeEsserAndValuesOutsideTheTableAndKeepsARefusedSwitch)
{
    KestruneCore::IMultiBandDynamics* core = coreMultiDynamics();
    MultiDynamics* multi = dynamics.createMultiDynamics(core, &facadeParent);
    SignalLog log(multi);
    // Forgets what was recorded while the block was set up, leaving just the calls caused by the
    // mode requests below.
    limits.calls.clear();

    // The de-esser cannot be entered: asking for it must not take a multiband resource.
    multi->setMode(MultiDynamics::DeEsser);
    multi->setMode(static_cast<MultiDynamics::MultiDynamicsType>(3));
    EXPECT_EQ(core->mode(), MultiBandDynamicsMode::SingleBandCompressor);
    EXPECT_FALSE(limits.calls.contains(QStringLiteral("allocateLimit(multiband)")));

    // With the limit refused, a valid request for multiband must leave the old mode in place. The
    // log has been running since before the first request, so its being empty covers the three
    // attempts together.
    limits.grant = false;
    multi->setMode(MultiDynamics::MultiBandCompressor);
    EXPECT_EQ(multi->mode(), MultiDynamics::SingleBandCompressor);
    EXPECT_TRUE(log.names.isEmpty());
}

TEST_F(DynamicsFacadeTest, CoreModesTheBlockNeverStoresStillRead)
{
    ScriptedMultiBandDynamics* core = scriptedMultiDynamics();
    MultiDynamics* multi = dynamics.createMultiDynamics(core, &facadeParent);

    SignalLog log(multi);
    // The setter ignores the de-esser, but a core that reports it by itself must still be shown
    // and signalled.
    core->scriptMode(2);
    EXPECT_EQ(multi->mode(), MultiDynamics::DeEsser);
    EXPECT_EQ(multi->modeName(), QStringLiteral("DeEsser"));
    EXPECT_EQ(log.names, (QStringList{"modeChanged", "modeNameChanged"}));

    // For a number without a mode, the two getters fall back differently: the mode reads as single
    // band while the name is empty.
    core->scriptMode(5);
    EXPECT_EQ(multi->mode(), MultiDynamics::SingleBandCompressor);
    EXPECT_EQ(multi->modeName(), QString());
}

TEST_F(DynamicsFacadeTest, UpdateThresholdMovesOnlyTheProcessorsTheModeUsesEachClampedOnItsOwn)
{
    ScriptedMultiBandDynamics* core = scriptedMultiDynamics();
    MultiDynamics* multi = dynamics.createMultiDynamics(core, &facadeParent);
    KestruneCore::IDynamicsProcessor* cores[] = {core->firstProcessor(), core->secondProcessor(),
                                                 core->thirdProcessor()};
    // updateThreshold() adds to the present value, so each round has to start from the same
    // thresholds. The third sits at -59, close enough to the -60 floor for a step of -3 to hit it.
    auto setThresholds = [&] {
        cores[0]->setThreshold(-10.0f);
        cores[1]->setThreshold(-20.0f);
        cores[2]->setThreshold(-59.0f);
    };
    auto thresholds = [&] {
        return std::vector<float>{cores[0]->threshold(), cores[1]->threshold(), cores[2]->threshold()};
    };

    setThresholds();
    multi->updateThreshold(-3.0f);
    // Single band mode moves the first processor alone: -10 - 3 = -13. The vectors compare floats
    // exactly, which works because float holds these small whole numbers without rounding.
    EXPECT_EQ(thresholds(), (std::vector<float>{-13.0f, -20.0f, -59.0f}));

    core->scriptMode(2);
    setThresholds();
    multi->updateThreshold(-3.0f);
    // In mode 2 just the third moves; -59 - 3 would be -62 and is held at -60.
    EXPECT_EQ(thresholds(), (std::vector<float>{-10.0f, -20.0f, -60.0f}));

    core->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    core->scriptMode(1);
    setThresholds();
    multi->updateThreshold(-3.0f);
    // Multiband moves the three together. The third stops at -60 after one step down, yet the
    // others still take the full -3, so the clamp does not shorten the common move.
    EXPECT_EQ(thresholds(), (std::vector<float>{-13.0f, -23.0f, -60.0f}));
}

TEST_F(DynamicsFacadeTest, MultiBlockListsItsProcessorsInBandOrderAndMakesItsFilterSafe)
{
    KestruneCore::IMultiBandDynamics* core = coreMultiDynamics();
    MultiDynamics* multi = dynamics.createMultiDynamics(core, &facadeParent);

    const QList<QObject*> list = multi->property("multiBandProcessors").value<QList<QObject*>>();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0), multi->singleBandProcessor());
    EXPECT_EQ(list.at(2), multi->deEsserProcessor());
    // Different thresholds on the core processors show which one stands behind each list entry;
    // swapped entries would read -22 before -11.
    core->firstProcessor()->setThreshold(-11.0f);
    core->secondProcessor()->setThreshold(-22.0f);
    EXPECT_FLOAT_EQ(qobject_cast<DynamicsProcessor*>(list.at(0))->threshold(), -11.0f);
    EXPECT_FLOAT_EQ(qobject_cast<DynamicsProcessor*>(list.at(1))->threshold(), -22.0f);
    ASSERT_NE(multi->inputMeter(), nullptr);
    ASSERT_NE(multi->passband(), nullptr);

    QSignalSpy safe(multi, &MultiDynamics::safeEnabledChanged);
    QSignalSpy enabled(multi, &MultiDynamics::enabledChanged);
    multi->setProperty("safeEnabled", true);
    multi->setProperty("enabled", true);
    EXPECT_TRUE(core->safeEnabled());
    EXPECT_TRUE(core->passband()->safeEnabled());
    EXPECT_EQ(safe.count(), 1);
    EXPECT_EQ(enabled.count(), 1);

    // Switching to multiband first lets the check after clear() show that the mode really returns
    // to single band.
    multi->setMode(MultiDynamics::MultiBandCompressor);
    multi->clear();
    EXPECT_FALSE(multi->enabled());
    EXPECT_EQ(multi->mode(), MultiDynamics::SingleBandCompressor);
}

TEST_F(DynamicsFacadeTest, HolderSignalsOnlyWhenABlockPointerChanges)
{
    UserInterface::Dynamics holder;
    MultiDynamics* multi = dynamics.createMultiDynamics(coreMultiDynamics(), &facadeParent);
    KeyedDynamics* keyed = dynamics.createKeyedDynamics(coreKeyedDynamics(), &facadeParent);
    SignalLog log(&holder);

    holder.setProperty("multiDynamics", QVariant::fromValue(multi));
    // Same pointer again, so no second signal may follow.
    holder.setMultiDynamics(multi);
    holder.setKeyedDynamics(keyed);
    holder.setKeyedDynamics(keyed);
    holder.setKeyedDynamics(nullptr);

    EXPECT_EQ(holder.multiDynamics(), multi);
    EXPECT_EQ(holder.keyedDynamics(), nullptr);
    // Five calls give three signals: the two repeats are silent, while setting the keyed block to
    // null counts as a change.
    EXPECT_EQ(log.names, (QStringList{"multiDynamicsChanged", "keyedDynamicsChanged", "keyedDynamicsChanged"}));
}

} // namespace
