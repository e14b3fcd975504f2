/*
 * Checks how a fader binding translates between decibels and fader positions in both directions.
 * Value, detent, backstop, mode and lock go out as frames of section 0, while position and touch
 * frames fed in come back as signals and as calls on a touch target. In the default conversion
 * position 400 is 0 dB, with 12 positions to the decibel around it. Tests that look at a later
 * change first call sent() to empty what binding itself has sent. The last test covers the rest
 * mode of FaderSettings without any surface.
 */
#include "worksurface/bindings/FaderBinding.h"
#include "worksurface/bindings/FaderSettings.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/worksurface/FrameBytes.h"
#include "tests/support/worksurface/RecordingTouchTarget.h"
#include "tests/worksurface/bindings/BindingFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;
using FrameBytes::bytes;
using FrameBytes::frame;

namespace {

class FaderBindingTest : public ::testing::Test
{
protected:
    // Strip fader 2 of section 0.
    std::unique_ptr<FaderBinding> stripFader(std::function<void(FaderBinding&)> extra = {})
    {
        // extra runs before completion, so what it sets belongs to the state sent when the binding
        // first resolves. An empty function is skipped.
        return fixture.make<FaderBinding>([&](FaderBinding& b) {
            b.setType(FaderBinding::Fader);
            b.setSectionIndex(0);
            b.setIndex(2);
            b.setActive(true);
            if (extra)
                extra(b);
        });
    }
    // The position travels as two bytes, high byte first: 401 becomes 01 91.
    void report(quint16 position) { fixture.receive(0, frame(7, 2, bytes({position >> 8, position & 0xFF}))); }
    void touch(bool touched) { fixture.receive(0, frame(16, 2, bytes({touched}))); }
    // Reads section 0, where the strip faders are; the fixture's own default is section 2.
    QStringList sent() { return fixture.sent(0); }

    BindingFixture fixture;
};

} // namespace

TEST_F(FaderBindingTest, DefaultsAndTheValueDeadBand)
{
    FaderBinding defaults;
    EXPECT_EQ(defaults.mode(), FaderBinding::Protected);
    EXPECT_FLOAT_EQ(defaults.value(), -150.0f);
    EXPECT_FLOAT_EQ(defaults.detent(), -150.0f);
    EXPECT_FLOAT_EQ(defaults.backstop(), -150.0f);
    EXPECT_FALSE(defaults.touched());
    EXPECT_EQ(defaults.conversionMode(), ResponseCurve::Default);
    EXPECT_FALSE(defaults.lock()->enabled());

    const auto binding = stripFader([](FaderBinding& b) { b.setValue(0.0f); });
    sent();
    QSignalSpy valueChanged(binding.get(), &FaderBinding::valueChanged);
    // A change of 0.05 dB stays within the dead band: no signal, no frame. The 0.2 dB below
    // exceeds it and gives 400 + 0.2 * 12 = 402.4, sent as 402 or 01 92.
    binding->setValue(0.05f);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(valueChanged.count(), 0);
    binding->setValue(0.2f);
    EXPECT_FLOAT_EQ(binding->value(), 0.2f);
    EXPECT_EQ(sent(), QStringList{"7 2 01 92"});
}

TEST_F(FaderBindingTest, BindingSendsTheWholeStateInOrder)
{
    const auto binding = stripFader([](FaderBinding& b) {
        b.setValue(0.0f);
        b.setDetent(0.0f);
        b.setBackstop(-60.0f);
        b.setMode(FaderBinding::Free);
        b.lock()->setValue(-10.0f);
        b.lock()->setEnabled(true);
    });
    // The mode goes straight to the fader, the rest one turn later; a locked fader waits
    // for its lock position in the fader's own task.
    EXPECT_EQ(sent(), (QStringList{"10 2 00", "9 2 01 90", "8 2 00 05", "7 2 01 04"}));

    // The lock value goes out only while enabled.
    binding->lock()->setEnabled(false);
    binding->lock()->setValue(-20.0f);
    binding->setValue(-5.0f);
    sent();
    binding->lock()->setValue(-40.0f);
    EXPECT_TRUE(sent().isEmpty());
    // Enabling sends the lock value stored last: -40 dB is position 70 (00 46). The -20 dB set
    // before it is not sent.
    binding->lock()->setEnabled(true);
    EXPECT_EQ(sent(), QStringList{"7 2 00 46"});
}

TEST_F(FaderBindingTest, HandMovesAreReportedInDecibelsAndSnapToTheDetent)
{
    const auto binding = stripFader([](FaderBinding& b) { b.setDetent(0.0f); });
    QSignalSpy moved(binding.get(), &FaderBinding::faderMoved);
    // 401 and 399 lie 0.083 dB from the detent and snap to exactly 0. At 403 the distance is 0.25
    // dB, which is far enough to be reported as it is, and 410 gives 10 / 12 = 0.833 dB.
    for (quint16 position : {401, 403, 399, 410})
        report(position);
    ASSERT_EQ(moved.count(), 4);
    EXPECT_FLOAT_EQ(moved.at(0).at(0).toFloat(), 0.0f);
    EXPECT_NEAR(moved.at(1).at(0).toFloat(), 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(moved.at(2).at(0).toFloat(), 0.0f);
    EXPECT_NEAR(moved.at(3).at(0).toFloat(), 0.833f, 1e-3);

    // No detent, no snapping.
    binding->setDetent(-150.0f);
    moved.clear();
    report(401);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_NEAR(moved.at(0).at(0).toFloat(), 0.0833f, 1e-3);
}

TEST_F(FaderBindingTest, AnotherConversionModeMovesTheMarksButNotTheValue)
{
    const auto binding = stripFader([](FaderBinding& b) {
        b.setDetent(0.0f);
        b.setValue(0.0f);
    });
    sent();
    QSignalSpy detentChanged(binding.get(), &FaderBinding::detentChanged);
    QSignalSpy backstopChanged(binding.get(), &FaderBinding::backstopChanged);
    // The 0 dB detent moves from position 400 to 255 (00 ff), and the decibels read back from
    // there are only nearly 0, hence the tolerance. The backstop is still at its default and does
    // not change, and no position frame goes out for the value.
    binding->setConversionMode(ResponseCurve::GraphicsEq);
    EXPECT_EQ(detentChanged.count(), 1);
    EXPECT_EQ(backstopChanged.count(), 0);
    EXPECT_NEAR(binding->detent(), 0.0f, 0.05f);
    EXPECT_EQ(binding->detentPosition(), 255);
    EXPECT_EQ(sent(), QStringList{"9 2 00 ff"});
}

TEST_F(FaderBindingTest, TouchesReachTheTouchTarget)
{
    LogCapture log;
    const auto binding = stripFader();
    // A target without the slot is refused: the property stays null and a warning says which
    // function is expected.
    QObject plain;
    binding->setTouchTarget(&plain);
    EXPECT_EQ(binding->touchTarget(), nullptr);
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             "FaderBinding: Touch target set but the object does not have function: void "
                             "onFaderTouched(bool)"));

    RecordingTouchTarget first;
    RecordingTouchTarget second;
    binding->setTouchTarget(&first);
    touch(true);
    EXPECT_TRUE(binding->touched());
    // Moving the target while touched ends the touch on the old one.
    binding->setTouchTarget(&second);
    touch(false);
    EXPECT_EQ(first.calls, (QList<bool>{true, false}));
    EXPECT_EQ(second.calls, (QList<bool>{true, false}));

    // A binding that lost its fader says the touch has ended at its next re-resolution.
    touch(true);
    // A second binding on the same fader resolves later and takes it from the first.
    const auto other = stripFader();
    QSignalSpy touched(binding.get(), &FaderBinding::faderTouched);
    binding->rebind();
    ASSERT_GE(touched.count(), 1);
    EXPECT_FALSE(touched.at(0).at(0).toBool());
    // It took the fader back, still touched.
    EXPECT_TRUE(touched.last().at(0).toBool());
    EXPECT_TRUE(binding->touched());
}

TEST(FaderSettingsTest, RestModeStartsAtForceMinimumAndTellsChanges)
{
    FaderSettings settings;
    QSignalSpy changed(&settings, &FaderSettings::restModeChanged);
    EXPECT_EQ(settings.restMode(), RestMode::Type::ForceMinimum);
    // Setting the mode it already has gives no signal, so only KeepCurrent is counted.
    settings.setRestMode(RestMode::Type::ForceMinimum);
    settings.setRestMode(RestMode::Type::KeepCurrent);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(settings.property("restMode").value<RestMode::Type>(), RestMode::Type::KeepCurrent);
}
