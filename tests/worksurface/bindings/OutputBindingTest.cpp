/*
 * Checks bindings that send state to the surface: LEDs, meters, RGB LEDs and the brightness of the
 * whole surface. Each test sets properties and compares the frames that sent() collects after a
 * pass, and every read starts from what the previous one left. Values outside the range are either
 * limited or refused, depending on the binding.
 */
#include "worksurface/bindings/GlobalSurfaceBinding.h"
#include "worksurface/bindings/LedBinding.h"
#include "worksurface/bindings/MeterBinding.h"
#include "worksurface/bindings/RgbLedBinding.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/worksurface/bindings/BindingFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;

namespace {

class OutputBindingTest : public ::testing::Test
{
protected:
    BindingFixture fixture;
};

} // namespace

TEST_F(OutputBindingTest, LedBrightnessIsTakenWithinAByte)
{
    const auto led = fixture.make<LedBinding>([](LedBinding& b) {
        b.setType(LedBinding::OverviewButton);
        b.setSectionIndex(2);
        b.setActive(true);
    });
    // Drops what binding the LED has sent, so that the next read shows only the effect of the
    // setters.
    fixture.sent();
    QSignalSpy changed(led.get(), &LedBinding::brightnessChanged);
    // 255 is the starting brightness, so this is no change.
    led->setBrightness(255);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(fixture.sent().isEmpty());
    led->setOn(true);
    // Out of range values are limited, not refused: -5 becomes 0 and 300 becomes 255, two changes
    // in all. The LED is on by now, so both are sent.
    led->setBrightness(-5);
    EXPECT_EQ(led->brightness(), 0);
    EXPECT_EQ(fixture.sent(), QStringList{"11 25 00 00"});
    led->setBrightness(300);
    EXPECT_EQ(led->brightness(), 255);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(fixture.sent(), QStringList{"11 25 ff 00"});

    led->flash()->setInterval(400);
    // The first frame after flashing starts is the dark one.
    led->flash()->setEnabled(true);
    EXPECT_EQ(fixture.sent(), QStringList{"11 25 00 00"});
}

TEST_F(OutputBindingTest, MeterValuesAreCodesFromTheFloorUpAndGoOutOnANewHandleOnly)
{
    MeterBinding unbound;
    unbound.setLevel(100);
    EXPECT_EQ(unbound.level(), 135);
    // 300 is refused rather than limited to 255, and the level stays at the floor of 135.
    unbound.setLevel(300);
    EXPECT_EQ(unbound.level(), 135);
    unbound.setLevel(200);
    EXPECT_EQ(unbound.level(), 200);

    const auto meter = fixture.make<MeterBinding>([](MeterBinding& b) {
        b.setSectionIndex(2);
        b.setActive(true);
        b.setLevel(200);
        b.setPeak(255);
    });
    EXPECT_TRUE(fixture.sent().isEmpty());
    // The type was left out above, so nothing was bound. Now the level 200 goes out as 0d and the
    // peak 255 as 18, which fits (200 - 135) / 5 = 13 and (255 - 135) / 5 = 24.
    meter->setType(MeterBinding::MasterRight);
    EXPECT_EQ(fixture.sent(), (QStringList{"13 1 0d", "14 1 18"}));
    // A kept handle gets nothing again.
    meter->setIndex(0);
    EXPECT_TRUE(fixture.sent().isEmpty());
    // 139 is less than one step of 5 above the floor, so the code is 00.
    meter->setLevel(139);
    EXPECT_EQ(fixture.sent(), QStringList{"13 1 00"});
}

TEST_F(OutputBindingTest, AnRgbLedBindingMovesItsColourWithItsType)
{
    const auto logo = fixture.make<RgbLedBinding>([](RgbLedBinding& b) {
        b.setType(RgbLedBinding::NameLogo);
        b.setSectionIndex(2);
        b.setActive(true);
        b.setColor(Qt::blue);
    });
    EXPECT_EQ(fixture.sent(), QStringList{"12 16 00 00 ff 00"});
    // The new logo gets the blue first, and the old one, LED 16, turns black afterwards, which is
    // why extra passes are run before the read.
    logo->setType(RgbLedBinding::OverviewLogo);
    fixture.pass();
    fixture.pass();
    EXPECT_EQ(fixture.sent(), (QStringList{"12 21 00 00 ff 00", "12 16 00 00 00 00"}));
}

TEST_F(OutputBindingTest, SurfaceBrightnessReachesEverySectionAlsoOfALaterSurface)
{
    GlobalSurfaceBinding binding;
    QSignalSpy changed(&binding, &GlobalSurfaceBinding::surfaceBrightnessChanged);
    binding.setSurfaceBrightness(256);
    binding.setSurfaceBrightness(-1);
    EXPECT_EQ(changed.count(), 0);
    // Without a connection the values are only kept, to be sent once there is one: 90 is 5a and 30
    // is 1e.
    binding.setSurfaceBrightness(90);
    binding.setSurfaceOverBrightness(30);

    // Given a connection with a surface: both at once, brightness first.
    binding.setConnection(&fixture.connection);
    EXPECT_EQ(fixture.sent(0), (QStringList{"6 0 5a", "22 0 1e"}));
    binding.setSurfaceBrightness(91);
    EXPECT_EQ(fixture.sent(0), QStringList{"6 0 5b"});

    // A surface built later receives them as well.
    auto next = fixture.build();
    fixture.connectAll(next.get());
    // The new surface knows neither value, so both are sent again, the brightness as the latest 91
    // (5b). Section 2 is read this time, as each section has to receive them.
    fixture.connection.setSurface(std::move(next));
    EXPECT_EQ(fixture.sent(2), (QStringList{"6 0 5b", "22 0 1e"}));
}
