/*
 * Checks that writes made on the input, tube and insert facades arrive in the core objects behind
 * them, and that core changes come back as facade signals. Each test takes a core object from the
 * fixture, lets a fixture factory wrap it in a facade, writes on one side and reads the other.
 * Some writes go through setProperty and some through the C++ setter, so the property names a
 * scene would use are exercised along with the methods. The fixture's state.force and limits.grant
 * act as switches on the surroundings, and a test flips them at the exact step whose behaviour
 * should depend on them or ignore them.
 */
#include "tests/ui/strip/StripFacadeFixture.h"

#include "core/console/IMeter.h"
#include "core/console/IStereoMeter.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioSource.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IValvora.h"
#include "tests/support/ChangeLog.h"
#include "ui/strip/Input.h"
#include "ui/strip/Insert.h"
#include "ui/strip/Valvora.h"

#include <QSignalSpy>

using Kestrune::Common::ValueChangeReason;
using KestruneCore::InputPolarity;
using UserInterface::Input;

namespace {

class InputValvoraInsertTest : public StripFacadeFixture
{
};

TEST_F(InputValvoraInsertTest, BalanceAndWidthReachTheCoreInHundredths)
{
    // The facade rounds to two decimals, halves going away from zero. 0.125 has an exact binary
    // form, so it is a true tie: 12.5 hundredths becomes 13, and -12.5 becomes -13. Rounding ties
    // to even would store 0.12 instead.
    const std::pair<float, float> cases[] = {{0.123f, 0.12f}, {0.125f, 0.13f}, {-0.125f, -0.13f}, {0.5f, 0.5f}};
    KestruneCore::IInput* core = coreInput();
    Input* input = inputs.createInputFor(core, &facadeParent);
    for (const auto& [written, stored] : cases) {
        SCOPED_TRACE(written);
        input->setProperty("balance", written);
        EXPECT_FLOAT_EQ(core->balance(), stored);
        input->setWidth(written);
        EXPECT_FLOAT_EQ(core->width(), stored);
    }
}

TEST_F(InputValvoraInsertTest, PolarityNamesAndToggling)
{
    KestruneCore::IInput* core = coreInput();
    // The core takes one-sided polarities only on a stereo channel.
    core->setStereoMode(Kestrune::Core::ChannelMode::Stereo);
    Input* input = inputs.createInputFor(core, &facadeParent);
    // The index is the numeric value of InputPolarity, which the loop casts back, so reordering
    // that enum breaks this table.
    const char* names[] = {"Standard", "Inverse", "Left Inv.", "Right Inv."};
    for (int p = 0; p < 4; ++p) {
        core->setPolarity(static_cast<InputPolarity>(p));
        EXPECT_EQ(input->property("polarityName").toString(), QString::fromLatin1(names[p]));
    }

    QSignalSpy polarity(input, &Input::polarityChanged);
    // The facade has not been told that it is stereo, although the core already is. Toggling
    // therefore uses the mono cycle, where BothReversed goes straight back to NotReversed.
    core->setPolarity(InputPolarity::BothReversed);
    input->togglePolarity();
    EXPECT_EQ(core->polarity(), InputPolarity::NotReversed);

    // With the facade switched to stereo the cycle gets longer: BothReversed now steps to
    // LeftReversed, and RightReversed closes the circle at NotReversed.
    input->setIsStereo(true);
    core->setPolarity(InputPolarity::BothReversed);
    input->togglePolarity();
    EXPECT_EQ(core->polarity(), InputPolarity::LeftReversed);
    core->setPolarity(InputPolarity::RightReversed);
    input->togglePolarity();
    EXPECT_EQ(core->polarity(), InputPolarity::NotReversed);
    // Three core writes and three toggles change the polarity above. The lower bound leaves the
    // exact number of signals open.
    EXPECT_GE(polarity.count(), 4);
}

TEST_F(InputValvoraInsertTest, GoingMonoDropsOneSidedPolarityOnly)
{
    const struct
    {
        InputPolarity before;
        InputPolarity after;
    } cases[] = {{InputPolarity::RightReversed, InputPolarity::NotReversed},
                 {InputPolarity::LeftReversed, InputPolarity::NotReversed},
                 {InputPolarity::BothReversed, InputPolarity::BothReversed}};
    KestruneCore::IInput* core = coreInput();
    core->setStereoMode(Kestrune::Core::ChannelMode::Stereo);
    Input* input = inputs.createInputFor(core, &facadeParent);
    for (const auto& c : cases) {
        // Each pass ends in mono, so stereo has to be restored before the next polarity is
        // written. Otherwise the later setIsStereo(false) would be no transition at all.
        input->setIsStereo(true);
        core->setPolarity(c.before);
        input->setIsStereo(false);
        EXPECT_EQ(core->polarity(), c.after) << int(c.before);
    }
}

TEST_F(InputValvoraInsertTest, DefaultsAreWrittenUnforcedWithTheDefaultsReason)
{
    KestruneCore::IInput* core = coreInput();
    Input* input = inputs.createInputFor(core, &facadeParent);
    // Both values start away from 0, so that writing the default is a real change and leaves
    // exactly one entry in each log.
    core->setBalance(0.5f);
    core->setWidth(-0.4f);
    ChangeLog<float> balance(core->balanceProperty);
    ChangeLog<float> width(core->widthProperty);
    QSignalSpy balanceChanged(input, &Input::balanceChanged);
    QSignalSpy widthChanged(input, &Input::widthChanged);
    // Switched on after the set-up writes, so that just the default writes run while the console
    // forces. They must not pick that force up.
    state.force = true;

    input->setBalanceToDefault();
    input->setWidthToDefault();
    EXPECT_FLOAT_EQ(core->balance(), 0.0f);
    EXPECT_FLOAT_EQ(core->width(), 0.0f);
    ASSERT_EQ(balance.size(), 1u);
    ASSERT_EQ(width.size(), 1u);
    EXPECT_EQ(balance.last().reason, ValueChangeReason::Defaults);
    EXPECT_EQ(width.last().reason, ValueChangeReason::Defaults);
    EXPECT_EQ(balanceChanged.count(), 1);
    EXPECT_EQ(widthChanged.count(), 1);

    // Balance is already 0, so this write changes nothing and the count stays at 1 although
    // forcing is still on.
    input->setBalanceToDefault();
    EXPECT_EQ(balanceChanged.count(), 1);
}

TEST_F(InputValvoraInsertTest, InputForwardsItsCoreSignalsAndShowsItsMeter)
{
    KestruneCore::IInput* core = coreInput();
    Input* input = inputs.createInputFor(core, &facadeParent);
    ASSERT_NE(input->meter(), nullptr);
    // The meter is a sibling of the input under the given parent, not its child, so it lives as
    // long as facadeParent.
    EXPECT_EQ(input->meter()->parent(), &facadeParent);
    auto coreMeter = core->meter();
    // The legs get different readings so that the result tells them apart: 200 on the left against
    // 180 on the right must show as 200.
    coreMeter->leftMeter()->setValueAndPeak(200, 210);
    coreMeter->rightMeter()->setValueAndPeak(180, 190);
    EXPECT_EQ(input->meter()->value(), 200);

    QSignalSpy trim(input, &Input::trimChanged);
    QSignalSpy tracking(input, &Input::gainTrackingEnabledChanged);
    QSignalSpy delay(input, &Input::delayChanged);
    QSignalSpy delayEnabled(input, &Input::delayEnabledChanged);
    QSignalSpy safe(input, &Input::safeEnabledChanged);
    input->setProperty("trim", 12.0f);
    input->setProperty("gainTrackingEnabled", true);
    input->setProperty("delay", 0.1f);
    input->setProperty("delayEnabled", true);
    input->setProperty("safeEnabled", true);
    EXPECT_FLOAT_EQ(core->trim(), 12.0f);
    EXPECT_TRUE(core->gainTrackingEnabled());
    EXPECT_FLOAT_EQ(core->delay(), 0.1f);
    EXPECT_TRUE(core->delayEnabled());
    EXPECT_TRUE(core->safeEnabled());
    // One write per property has to give one signal on its own spy. A missing connection would
    // show as 0, a crossed or doubled one as 0 or 2.
    for (QSignalSpy* spy : {&trim, &tracking, &delay, &delayEnabled, &safe})
        EXPECT_EQ(spy->count(), 1);
}

TEST_F(InputValvoraInsertTest, TubeBiasKeepsTheSliderFractionUntilTheCoreMovesElsewhere)
{
    KestruneCore::IValvora* core = coreValvora();
    UserInterface::Valvora* valvora = valvoras.createValvoraFor(core, &facadeParent);
    EXPECT_FLOAT_EQ(valvora->bias(), 3.0f);

    // The shown bias is settled before the scene hears biasChanged.
    float seen = -1.0f;
    QObject::connect(valvora, &UserInterface::Valvora::biasChanged, [&] { seen = valvora->bias(); });
    QSignalSpy bias(valvora, &UserInterface::Valvora::biasChanged);

    // The core holds whole steps. 2.6 rounds to 3, which it already has, so the core stays put
    // while the facade keeps the fraction for the slider.
    valvora->setProperty("bias", 2.6f);
    EXPECT_FLOAT_EQ(valvora->bias(), 2.6f);
    EXPECT_EQ(core->bias(), 3);

    // 5 is not what 2.6 rounds to, so the kept fraction is dropped and the core's value is shown.
    core->setBias(5);
    EXPECT_FLOAT_EQ(valvora->bias(), 5.0f);
    EXPECT_FLOAT_EQ(seen, 5.0f);

    bias.clear();
    // The core stops at 6, its upper limit here. As 7.4 does not round to 6, the facade shows 6
    // rather than the written number.
    valvora->setBias(7.4f);
    EXPECT_FLOAT_EQ(valvora->bias(), 6.0f);
    EXPECT_EQ(core->bias(), 6);
    EXPECT_FLOAT_EQ(seen, 6.0f);
    // Taken as a baseline because the number of signals one limited write causes is left open.
    // What matters is that repeating the value adds none.
    const int afterWrite = bias.count();
    valvora->setBias(6.0f);
    EXPECT_EQ(bias.count(), afterWrite);
    EXPECT_EQ(core->bias(), 6);

    // Here the core does move, from 6 to 2, but because of this very write. The fraction survives,
    // since 2.4 rounds to the 2 the core now holds.
    valvora->setBias(2.4f);
    EXPECT_EQ(core->bias(), 2);
    EXPECT_FLOAT_EQ(valvora->bias(), 2.4f);
}

TEST_F(InputValvoraInsertTest, TubeStaysOffWithoutAResource)
{
    KestruneCore::IValvora* core = coreValvora();
    UserInterface::Valvora* valvora = valvoras.createValvoraFor(core, &facadeParent);
    QSignalSpy enabled(valvora, &UserInterface::Valvora::enabledChanged);
    // With the resource refused, the write must leave the facade off and silent, so a scene never
    // sees it flicker on and off again.
    limits.grant = false;
    valvora->setProperty("enabled", true);
    EXPECT_FALSE(valvora->enabled());
    EXPECT_EQ(enabled.count(), 0);

    limits.grant = true;
    valvora->setEnabled(true);
    EXPECT_TRUE(valvora->enabled());
    EXPECT_EQ(enabled.count(), 1);

    QSignalSpy drive(valvora, &UserInterface::Valvora::driveChanged);
    valvora->setProperty("drive", 10.0f);
    EXPECT_FLOAT_EQ(core->drive(), 10.0f);
    EXPECT_EQ(drive.count(), 1);
    ASSERT_NE(valvora->meter(), nullptr);

    QSignalSpy safe(valvora, &UserInterface::Valvora::safeEnabledChanged);
    core->enableSafe(true);
    EXPECT_EQ(safe.count(), 1);
    EXPECT_TRUE(valvora->safeEnabled());
}

TEST_F(InputValvoraInsertTest, InsertTrimsAndSignalPoints)
{
    KestruneCore::IInsert* core = coreInsert();
    UserInterface::Insert* insert = inserts.createInsertFor(core, &facadeParent);
    QSignalSpy sendTrim(insert, &UserInterface::Insert::sendTrimChanged);
    QSignalSpy returnTrim(insert, &UserInterface::Insert::returnTrimChanged);
    QSignalSpy enabled(insert, &UserInterface::Insert::enabledChanged);
    // 20 is above the limit of 18. The facade reads back what the core stored, not what was
    // written.
    insert->setProperty("sendTrim", 20.0f);
    EXPECT_FLOAT_EQ(core->sendTrim(), 18.0f);
    EXPECT_FLOAT_EQ(insert->sendTrim(), 18.0f);
    insert->setProperty("returnTrim", -4.0f);
    EXPECT_FLOAT_EQ(core->returnTrim(), -4.0f);
    insert->setProperty("enabled", true);
    EXPECT_TRUE(core->enabled());
    EXPECT_EQ(sendTrim.count(), 1);
    EXPECT_EQ(returnTrim.count(), 1);
    EXPECT_EQ(enabled.count(), 1);

    UserInterface::AudioReceiver* returnReceiver = insert->property("returnReceiver").value<UserInterface::AudioReceiver*>();
    UserInterface::AudioSource* sendSource = insert->property("sendSource").value<UserInterface::AudioSource*>();
    ASSERT_NE(returnReceiver, nullptr);
    ASSERT_NE(sendSource, nullptr);
    // Comparing the locked pointers proves that the facade shows the very same core socket, not an
    // equal one.
    EXPECT_EQ(returnReceiver->leftSocket()->coreSocket().lock(), core->audioReceiver()->leftSocket().lock());
    EXPECT_EQ(sendSource->leftSocket()->coreSocket().lock(), core->audioSource()->leftSocket().lock());
    EXPECT_EQ(sendSource->rightSocket()->coreSocket().lock(), core->audioSource()->rightSocket().lock());
    EXPECT_EQ(returnReceiver->parent(), &facadeParent);

    QSignalSpy safe(insert, &UserInterface::Insert::safeEnabledChanged);
    core->enableSafe(true);
    EXPECT_EQ(safe.count(), 1);
    EXPECT_TRUE(insert->safeEnabled());
}

} // namespace
