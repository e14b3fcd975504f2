/*
 * Checks the pan, output and passband facades against the core objects they stand for. Values
 * written on a facade are read back from the core, including those shown in another unit or held
 * to a limit, and spies count the signals that come back. ChangeLog records what reaches a core
 * property together with the reason for the write, which tells default writes and direct ones
 * apart. The output tests also cover the parts an output is put together from: a pan fed by a
 * separate core panner, an audio source and a meter, all sharing the output's parent.
 */
#include "tests/ui/strip/StripFacadeFixture.h"

#include "core/io/IAudioSource.h"
#include "core/processing/IOutput.h"
#include "core/processing/IPanner.h"
#include "core/processing/IPassband.h"
#include "tests/support/ChangeLog.h"
#include "ui/strip/Output.h"
#include "ui/strip/Pan.h"
#include "ui/strip/Passband.h"

#include <QPointer>
#include <QSignalSpy>

using Kestrune::Common::ValueChangeReason;
using UserInterface::Pan;

namespace {

class OutputPanPassbandTest : public StripFacadeFixture
{
};

TEST_F(OutputPanPassbandTest, PanBalanceIsShownInPercent)
{
    Kestrune::Core::IPanner* core = corePanner();
    Pan* pan = pans.createPanFor(core, &facadeParent);
    QSignalSpy changed(pan, &Pan::balanceChanged);

    // The facade works in percent and the core in fractions, so 50 is stored as 0.5.
    pan->setProperty("balance", 50.0f);
    EXPECT_FLOAT_EQ(core->balance(), 0.5f);
    EXPECT_FLOAT_EQ(pan->balance(), 50.0f);
    // 150 percent would be 1.5, which is held to 1.0. The facade reads the stored value back and
    // shows 100.
    pan->setBalance(150.0f);
    EXPECT_FLOAT_EQ(core->balance(), 1.0f);
    EXPECT_FLOAT_EQ(pan->balance(), 100.0f);
    EXPECT_EQ(changed.count(), 2);

    QSignalSpy blend(pan, &Pan::lcrBlendChanged);
    QSignalSpy gain(pan, &Pan::lrmSendGainChanged);
    // Unlike the balance, these two values pass through unscaled.
    pan->setLcrBlend(0.4f);
    pan->setLrmSendGain(-20.0f);
    EXPECT_FLOAT_EQ(core->lcrBlend(), 0.4f);
    EXPECT_FLOAT_EQ(core->lrmSendGain(), -20.0f);
    EXPECT_EQ(blend.count(), 1);
    EXPECT_EQ(gain.count(), 1);
}

TEST_F(OutputPanPassbandTest, ToggleBalanceStepsRightLeftCentre)
{
    const struct
    {
        float core;
        float next;
    } cases[] = {{1.0f, -1.0f}, {0.995f, 0.0f}, {0.5f, 0.0f}, {-0.3f, 0.0f}, {0.0f, 1.0f}};
    Kestrune::Core::IPanner* core = corePanner();
    Pan* pan = pans.createPanFor(core, &facadeParent);
    // The toggle writes into the property unforced, so a forcing console changes nothing.
    state.force = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.core);
        // Written with another reason than the toggle uses, so a Direct entry in the log can only
        // come from the toggle. The log is opened after this write for the same cause.
        core->balanceProperty.setValue(c.core, false, ValueChangeReason::Copy);
        ChangeLog<float> log(core->balanceProperty);
        pan->toggleBalance();
        EXPECT_FLOAT_EQ(core->balance(), c.next);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log.last().reason, ValueChangeReason::Direct);
    }
}

TEST_F(OutputPanPassbandTest, LcrBlendDefaultIsWrittenWithTheDefaultsReason)
{
    Kestrune::Core::IPanner* core = corePanner();
    Pan* pan = pans.createPanFor(core, &facadeParent);
    // Starts away from the default so that the reset is a real change. Forcing is switched on
    // afterwards and must not affect the default writes.
    core->lcrBlendProperty.setValue(0.7f, false, ValueChangeReason::Direct);
    ChangeLog<float> log(core->lcrBlendProperty);
    QSignalSpy blend(pan, &Pan::lcrBlendChanged);
    state.force = true;
    QMetaObject::invokeMethod(pan, "setLcrBlendToDefault");
    EXPECT_FLOAT_EQ(core->lcrBlend(), 0.0f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.last().reason, ValueChangeReason::Defaults);
    EXPECT_EQ(blend.count(), 1);
    // The blend is already 0, so a second reset gives no further signal.
    pan->setLcrBlendToDefault();
    EXPECT_EQ(blend.count(), 1);

    QSignalSpy safe(pan, &Pan::safeEnabledChanged);
    pan->setProperty("safeEnabled", true);
    EXPECT_TRUE(core->safeEnabled());
    EXPECT_EQ(safe.count(), 1);
}

TEST_F(OutputPanPassbandTest, OutputPositionTrimAndParts)
{
    KestruneCore::IOutput* core = coreOutput();
    Kestrune::Core::IPanner* panner = corePanner();
    UserInterface::Output* output = outputs.createOutputFor(core, panner, &facadeParent);
    ASSERT_NE(output->pan(), nullptr);
    ASSERT_NE(output->audioSource(), nullptr);
    ASSERT_NE(output->meter(), nullptr);
    EXPECT_EQ(output->audioSource()->leftSocket()->coreSocket().lock(), core->audioSource()->leftSocket().lock());
    EXPECT_EQ(output->property("pan").value<Pan*>(), output->pan());

    QSignalSpy position(output, &UserInterface::Output::outputPositionChanged);
    // A scene writes the position as a plain number. 2 has to arrive as PreMute in both the core's
    // enum and the facade's own one.
    output->setProperty("position", 2);
    EXPECT_EQ(core->outputPositionProperty.value(), KestruneCore::ChannelBusSendPosition::PreMute);
    EXPECT_EQ(output->outputPosition(), KestruneTypes::Bus_PreMute);
    EXPECT_EQ(position.count(), 1);
    // The same position written as the enum value is no change, so the count stays at 1.
    output->setOutputPosition(KestruneTypes::Bus_PreMute);
    EXPECT_EQ(position.count(), 1);

    QSignalSpy trim(output, &UserInterface::Output::trimChanged);
    output->setProperty("trim", 6.0f);
    EXPECT_FLOAT_EQ(core->trim(), 6.0f);
    EXPECT_EQ(trim.count(), 1);

    // The pan follows the core panner through the pan factory's connections.
    QSignalSpy balance(output->pan(), &Pan::balanceChanged);
    // Writes to the panner property directly, bypassing the facade. The core's -0.5 has to come
    // out as -50 percent.
    panner->balanceProperty.setValue(-0.5f, false, ValueChangeReason::Direct);
    EXPECT_EQ(balance.count(), 1);
    EXPECT_FLOAT_EQ(output->pan()->balance(), -50.0f);

    QSignalSpy safe(output, &UserInterface::Output::safeEnabledChanged);
    core->enableSafe(true);
    EXPECT_EQ(safe.count(), 1);
    EXPECT_TRUE(output->safeEnabled());
}

TEST_F(OutputPanPassbandTest, DeletingTheParentDeletesEveryPartOfTheOutput)
{
    auto* parent = new QObject;
    UserInterface::Output* output = outputs.createOutputFor(coreOutput(), corePanner(), parent);
    // The parts are children of the given parent and not of the output. Guarded pointers are
    // needed because plain ones would dangle after the delete and could not show that the parts
    // are gone.
    QPointer<QObject> pan = output->pan();
    QPointer<QObject> source = output->audioSource();
    QPointer<QObject> meter = output->meter();
    EXPECT_EQ(pan->parent(), parent);
    EXPECT_EQ(source->parent(), parent);
    EXPECT_EQ(meter->parent(), parent);
    delete parent;
    EXPECT_TRUE(pan.isNull());
    EXPECT_TRUE(source.isNull());
    EXPECT_TRUE(meter.isNull());
}

TEST_F(OutputPanPassbandTest, PassbandForwardsEachCoreChangeOnce)
{
    KestruneCore::IPassband* core = corePassband();
    UserInterface::Passband* passband = passbands.createPassbandFor(core, &facadeParent);
    QSignalSpy boundary(passband, &UserInterface::Passband::boundaryChanged);
    QSignalSpy high(passband, &UserInterface::Passband::highPassEnabledChanged);
    QSignalSpy low(passband, &UserInterface::Passband::lowPassEnabledChanged);
    QSignalSpy highFrequency(passband, &UserInterface::Passband::highPassFrequencyChanged);

    // Both core signals are emitted by hand, with no value changed, which isolates the
    // connections: boundaryChanged is passed on once, and enabledChanged must not be taken for it.
    emit core->boundaryChanged();
    EXPECT_EQ(boundary.count(), 1);
    emit core->enabledChanged();
    EXPECT_EQ(boundary.count(), 1);

    passband->setProperty("highPassEnabled", true);
    passband->setProperty("lowPassEnabled", true);
    EXPECT_TRUE(core->highPassFilterEnabled());
    EXPECT_TRUE(core->lowPassFilterEnabled());
    EXPECT_EQ(high.count(), 1);
    EXPECT_EQ(low.count(), 1);

    passband->setProperty("highPassFrequency", 120.0f);
    EXPECT_FLOAT_EQ(core->highPassFilterFrequency(), 120.0f);
    EXPECT_EQ(highFrequency.count(), 1);
    // These four are compared with the core's own results instead of fixed numbers, so the test
    // does not repeat the arithmetic behind them.
    EXPECT_FLOAT_EQ(passband->property("center").toFloat(), core->centerFrequency());
    EXPECT_FLOAT_EQ(passband->property("width").toFloat(), core->bandwidthInOctaves());
    EXPECT_FLOAT_EQ(passband->property("minCenter").toFloat(), core->minimumCenterFrequency());
    EXPECT_FLOAT_EQ(passband->property("maxCenter").toFloat(), core->maximumCenterFrequency());

    QSignalSpy lowFrequency(passband, &UserInterface::Passband::lowPassFrequencyChanged);
    passband->setProperty("lowPassFrequency", 8000.0f);
    EXPECT_FLOAT_EQ(core->lowPassFilterFrequency(), 8000.0f);
    EXPECT_EQ(lowFrequency.count(), 1);

    passband->setProperty("width", 2.0f);
    // Two octaves mean a ratio of four between the band's ends. The check allows a hundredth of an
    // octave, because the width need not come back exactly after the conversion.
    EXPECT_NEAR(core->bandwidthInOctaves(), 2.0f, 0.01f);

    QSignalSpy safe(passband, &UserInterface::Passband::safeEnabledChanged);
    core->enableSafe(true);
    EXPECT_EQ(safe.count(), 1);
    EXPECT_TRUE(passband->property("safeEnabled").toBool());
}

} // namespace
