/*
 * Exercises the on-screen controls from both sides: properties are set and compared with the
 * frames that reach the host, and host messages are compared with the properties they change.
 * Type, section and index together choose the element id by which messages are matched. The host's
 * last values survive a control's inactive time, in which it shows zero or black, and a control
 * made late picks them up too.
 */
#include "worksurface/controls/ButtonControl.h"
#include "worksurface/controls/FaderControl.h"
#include "worksurface/controls/MeterControl.h"
#include "worksurface/controls/PotControl.h"
#include "worksurface/controls/RgbLedControl.h"
#include "worksurface/controls/RotaryControl.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/worksurface/controls/ControlFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;

TEST(SurfaceControlsTest, AButtonReportsItsSwitchAndShowsItsLedAlsoWhenMadeLate)
{
    ControlFixture fixture;
    fixture.fromHost(0, SerialMessageType::Led, 13, {0x80});
    // Both LED messages come before the button exists, and the later one, 0x60, is what it must
    // show. Solo ids start at 10, so index 3 gives 13, which is 0d in the switch frames below.
    fixture.fromHost(0, SerialMessageType::Led, 13, {0x60});
    auto solo = fixture.make<ButtonControl>([](ButtonControl& control) {
        control.setType(ButtonBinding::Solo);
        control.setSectionIndex(0);
        control.setIndex(3);
    });
    EXPECT_EQ(solo->brightness(), 0x60);

    solo->setPressed(true);
    solo->setPressed(true);
    solo->setPressed(false);
    // The repeated press is no change and is not sent. Each frame ends in the sum of its bytes, in
    // hex: 04 + 14 + 0d + 01 = 26.
    EXPECT_EQ(fixture.host[0].take(), (QStringList{"04 14 0d 01 26", "04 14 0d 00 25"}));

    // Another section's LED of that id is not its own.
    fixture.fromHost(1, SerialMessageType::Led, 13, {0x10});
    EXPECT_EQ(solo->brightness(), 0x60);

    QSignalSpy brightness(solo.get(), &ButtonControl::brightnessChanged);
    solo->setActive(false);
    EXPECT_EQ(solo->brightness(), 0);
    EXPECT_EQ(brightness.count(), 1);
    // Inactive: nothing goes to the host, the property still follows.
    solo->setPressed(true);
    EXPECT_TRUE(solo->pressed());
    EXPECT_TRUE(fixture.host[0].received.isEmpty());
    solo->setActive(true);
    EXPECT_EQ(solo->brightness(), 0x60);
}

TEST(SurfaceControlsTest, TheElementIdsOfTheButtonsAndTheirLeds)
{
    struct Case
    {
        ButtonBinding::ButtonType type;
        int index;
        int button;
        int led;
    };
    // Buttons 37 to 42 have an LED id 16 lower, such as 39 and 23; Mute, Solo and MasterMute use
    // one id for both. An LED of 255 skips the LED check. In the last case the index is past the
    // mute buttons, and the button's id becomes 255.
    const Case cases[] = {
        {ButtonBinding::Mute, 9, 9, 9},         {ButtonBinding::Solo, 0, 10, 10},
        {ButtonBinding::MasterMute, 255, 20, 20}, {ButtonBinding::NextSnapsthot, 255, 39, 23},
        {ButtonBinding::PreviousSnapshot, 0, 38, 22}, {ButtonBinding::LayerUp, 0, 40, 24},
        {ButtonBinding::LayerDown, 0, 42, 26},  {ButtonBinding::Spillset, 0, 37, 21},
        {ButtonBinding::Overview, 0, 41, 25},   {ButtonBinding::UnderscreenRotary, 2, 23, 255},
        {ButtonBinding::SideRotary, 5, 36, 255}, {ButtonBinding::Mute, 10, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case gets a new fixture, so that no LED value or control of an earlier case can
        // interfere.
        ControlFixture fixture;
        auto button = fixture.make<ButtonControl>([&](ButtonControl& control) {
            control.setType(c.type);
            control.setSectionIndex(2);
            control.setIndex(c.index);
        });
        button->setPressed(true);
        ASSERT_EQ(fixture.host[2].received.size(), 1);
        // The third field of the frame text is the device id: "04 14 0d 01 26" gives 0d = 13. A
        // press is sent even when that id is 255.
        EXPECT_EQ(fixture.host[2].received.first().split(' ').at(2).toInt(nullptr, 16), c.button);
        if (c.led != 255) {
            fixture.fromHost(2, SerialMessageType::Led, quint8(c.led), {5});
            EXPECT_EQ(button->brightness(), 5);
        }
    }
}

TEST(SurfaceControlsTest, AFaderSendsEveryWriteAndFollowsTheHost)
{
    ControlFixture fixture;
    // Built by hand instead of with make(), because the spies must be connected before the set-up
    // to count the one signal that each property gives during it.
    auto fader = std::make_unique<FaderControl>();
    QSignalSpy value(fader.get(), &FaderControl::valueChanged);
    QSignalSpy touched(fader.get(), &FaderControl::touchedChanged);
    fader->classBegin();
    fader->setConnection(&fixture.connection);
    fader->setType(FaderBinding::Fader);
    fader->setSectionIndex(1);
    fader->setIndex(2);
    fader->componentComplete();
    EXPECT_EQ(value.count(), 1);
    EXPECT_EQ(touched.count(), 1);

    fader->setValue(0x0123);
    fader->setValue(0x0123);
    fader->setTouched(true);
    // Unlike a button's repeated press, the repeated value is sent again, yet valueChanged fires
    // just once for it. The value travels high byte first: 0x0123 as 01 23.
    EXPECT_EQ(fixture.host[1].take(),
              (QStringList{"05 07 02 01 23 32", "05 07 02 01 23 32", "04 10 02 01 17"}));
    EXPECT_EQ(value.count(), 2);

    fixture.fromHost(1, SerialMessageType::FaderPosition, 2, {0x01, 0x80});
    EXPECT_EQ(fader->value(), 0x0180);
    fixture.fromHost(1, SerialMessageType::FaderTouch, 2, {0});
    EXPECT_FALSE(fader->touched());
    fixture.fromHost(1, SerialMessageType::FaderBackstop, 2, {0, 0});
    EXPECT_EQ(fader->value(), 0x0180);

    fader->setActive(false);
    EXPECT_EQ(fader->value(), 0);
    // Dropped while inactive, neither shown nor sent, so the activation below brings back 0x0180
    // and not 300.
    fader->setValue(300);
    EXPECT_EQ(fader->value(), 0);
    EXPECT_TRUE(fixture.host[1].received.isEmpty());
    // Activation shows the host's last position again.
    fader->setActive(true);
    EXPECT_EQ(fader->value(), 0x0180);
}

TEST(SurfaceControlsTest, ARotaryReportsStepsTouchesAndItsSwitchAndShowsItsRing)
{
    ControlFixture fixture;
    auto rotary = fixture.make<RotaryControl>([](RotaryControl& control) {
        control.setType(RotaryBinding::SideRotary);
        control.setSectionIndex(2);
        control.setIndex(1);
    });
    rotary->rotate(-3);
    rotary->setTouched(true);
    rotary->setPressed(true);
    // The step -3 travels as the signed byte fd, and the checksum keeps the low byte of the sum:
    // 0x11e becomes 1e. Steps, touch and ring use id 11, the switch id 32.
    EXPECT_EQ(fixture.host[2].take(), (QStringList{"04 12 0b fd 1e", "04 13 0b 01 23", "04 14 20 01 39"}));

    fixture.fromHost(2, SerialMessageType::RgbLed, 11, {0x10, 0x20, 0x30, 0xff});
    EXPECT_EQ(rotary->color(), QColor(0x10, 0x20, 0x30));
    rotary->setActive(false);
    EXPECT_EQ(rotary->color(), QColor(0, 0, 0));
    rotary->setActive(true);
    EXPECT_EQ(rotary->color(), QColor(0x10, 0x20, 0x30));
}

TEST(SurfaceControlsTest, ThePotCapsItsPositionAndAnswersEveryPositionRequestOfItsSection)
{
    ControlFixture fixture;
    auto pot = fixture.make<PotControl>([](PotControl& control) {
        control.setType(PotBinding::Headphone);
        control.setSectionIndex(2);
    });
    EXPECT_EQ(pot->color(), QColor(Qt::white));
    pot->setPosition(600);
    EXPECT_EQ(pot->position(), 511);
    pot->setPosition(511);
    // 600 is cut to 511, or 0x01ff. Writing 511 again is then no change and sends nothing.
    EXPECT_EQ(fixture.host[2].take(), QStringList{"05 11 00 01 ff 16"});

    fixture.fromHost(2, SerialMessageType::PotPosition, 0);
    fixture.fromHost(1, SerialMessageType::PotPosition, 0);
    EXPECT_EQ(fixture.host[2].take(), QStringList{"05 11 00 01 ff 16"});

    // Its colour comes only in a full colour message of its logo LED.
    fixture.fromHost(2, SerialMessageType::RgbLed, 18, {1, 2, 3, 4});
    EXPECT_EQ(pot->color(), QColor(1, 2, 3));
    pot->setActive(false);
    EXPECT_EQ(pot->color(), QColor(0, 0, 0));
    pot->setActive(true);
    EXPECT_EQ(pot->color(), QColor(1, 2, 3));
    EXPECT_EQ(fixture.host[2].take(), QStringList{"05 11 00 01 ff 16"});
}

TEST(SurfaceControlsTest, ColourLedsAndMetersFollowTheHost)
{
    ControlFixture fixture;
    auto logo = fixture.make<RgbLedControl>([](RgbLedControl& control) {
        control.setType(RgbLedBinding::SnapshotLogo);
        control.setSectionIndex(2);
    });
    fixture.fromHost(2, SerialMessageType::RgbLed, 19, {9, 8, 7, 255});
    EXPECT_EQ(logo->color(), QColor(9, 8, 7));

    auto meter = fixture.make<MeterControl>([](MeterControl& control) {
        control.setMeterType(MeterBinding::MasterRight);
        control.setSectionIndex(2);
    });
    fixture.fromHost(2, SerialMessageType::VuMeter, 1, {12});
    fixture.fromHost(2, SerialMessageType::PeakMeter, 1, {20});
    EXPECT_EQ(meter->value(), 12);
    EXPECT_EQ(meter->peak(), 20);

    QSignalSpy value(meter.get(), &MeterControl::valueChanged);
    meter->setActive(false);
    EXPECT_EQ(meter->value(), 0);
    EXPECT_EQ(meter->peak(), 0);
    // Consumed while inactive too, stored as 0.
    fixture.fromHost(2, SerialMessageType::VuMeter, 1, {14});
    EXPECT_EQ(meter->value(), 0);
    // The spy was connected after level 12 had arrived, so its one signal is the drop to 0; the 14
    // is no change for it.
    EXPECT_EQ(value.count(), 1);

    // A meter made late shows the last level and peak.
    meter.reset();
    auto late = fixture.make<MeterControl>([](MeterControl& control) {
        control.setMeterType(MeterBinding::MasterRight);
        control.setSectionIndex(2);
    });
    // 14 arrived while the earlier meter was showing 0, so the level comes from the host's last
    // message and not from that meter.
    EXPECT_EQ(late->value(), 14);
    EXPECT_EQ(late->peak(), 20);
}
