/*
 * Checks how the on-screen controller passes host messages to the controls of a section, and their
 * answers back to that section's receiver. ControlFixture stands at both ends: it makes the
 * controls and records what reaches the host. The controller answers status requests itself as
 * well, so the number of answers tells whether a control still takes part.
 */
#include "worksurface/controls/QmlControllerConnection.h"
#include "worksurface/controls/SectionControl.h"
#include "worksurface/controls/ButtonControl.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/worksurface/controls/ControlFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;

TEST(QmlControllerConnectionTest, AStatusPollIsAnsweredByTheSectionControlFirstThenByTheConnection)
{
    ControlFixture fixture;
    fixture.fromHost(1, SerialMessageType::Status, 0);
    EXPECT_EQ(fixture.host[1].take(), QStringList{"06 00 00 0a 22 38 6a"});

    auto section = fixture.make<SectionControl>([](SectionControl& control) {
        control.setSectionIndex(1);
        control.setTemperature(31);
    });
    fixture.fromHost(1, SerialMessageType::Status, 0);
    // The control's answer does not stop the message from being answered again. Its last payload
    // byte is the temperature set above, 0x1f = 31; the controller's own is 0x38 = 56 here and
    // 0x37 = 55 for section 0.
    EXPECT_EQ(fixture.host[1].take(), (QStringList{"06 00 00 0a 22 1f 51", "06 00 00 0a 22 38 6a"}));
    // Other sections keep their own answer only.
    fixture.fromHost(0, SerialMessageType::Status, 0);
    EXPECT_EQ(fixture.host[0].take(), QStringList{"06 00 00 0a 22 37 69"});
}

TEST(QmlControllerConnectionTest, CalibrationIsHeldUntilTheSectionControlEndsIt)
{
    ControlFixture fixture;
    auto section = fixture.make<SectionControl>([](SectionControl& control) { control.setSectionIndex(2); });
    QSignalSpy calibrating(section.get(), &SectionControl::calibratingChanged);

    fixture.fromHost(1, SerialMessageType::Calibration, 0);
    EXPECT_FALSE(section->calibrating());
    fixture.fromHost(2, SerialMessageType::Calibration, 0);
    EXPECT_TRUE(section->calibrating());

    section->stopCalibration();
    EXPECT_FALSE(section->calibrating());
    // One change comes from the host's message to section 2, the other from stopCalibration(); the
    // message to section 1 adds none.
    EXPECT_EQ(calibrating.count(), 2);
    EXPECT_EQ(fixture.host[2].take(), QStringList{"03 03 00 06"});
}

TEST(QmlControllerConnectionTest, MessagesWithoutReceiverAreDroppedAndResetForgetsTheReceivers)
{
    ControlFixture fixture;
    fixture.fromHost(7, SerialMessageType::Status, 0);
    fixture.controller->write(7, SerialMessage(SerialMessageType::SwitchState, 1, {1}));

    fixture.controller->reset();
    fixture.fromHost(0, SerialMessageType::Status, 0);
    EXPECT_TRUE(fixture.host[0].received.isEmpty());
}

TEST(QmlControllerConnectionTest, ADestroyedOrReconnectedControlIsCalledNoMoreAndOnlyOnce)
{
    ControlFixture fixture;
    auto section = fixture.make<SectionControl>([](SectionControl& control) {
        control.setSectionIndex(0);
        control.setTemperature(40);
    });
    // Given the connection a second time, it still answers once.
    section->setConnection(&fixture.connection);
    fixture.fromHost(0, SerialMessageType::Status, 0);
    // One answer is the control's and one the controller's; a double registration would make
    // three.
    EXPECT_EQ(fixture.host[0].take().size(), 2);

    section.reset();
    auto button = fixture.make<ButtonControl>([](ButtonControl& control) {
        control.setType(ButtonBinding::Mute);
        control.setSectionIndex(0);
        control.setIndex(1);
    });
    button.reset();
    // LED 1 was the destroyed button's. A registration left behind would call into a dead object
    // here.
    fixture.fromHost(0, SerialMessageType::Led, 1, {0x40});
    fixture.fromHost(0, SerialMessageType::Status, 0);
    EXPECT_EQ(fixture.host[0].take(), QStringList{"06 00 00 0a 22 37 69"});

    // A control moved to another surface connection leaves the first.
    auto moved = std::make_shared<QmlControllerConnection>();
    SurfaceConnection other(moved);
    auto control = fixture.make<SectionControl>([](SectionControl& c) { c.setSectionIndex(0); });
    control->setConnection(&other);
    fixture.fromHost(0, SerialMessageType::Calibration, 0);
    EXPECT_FALSE(control->calibrating());
}
