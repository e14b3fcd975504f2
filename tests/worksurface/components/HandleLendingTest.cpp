/*
 * Checks two agreements that handles rest on: an element lends one handle at a time, and the id
 * map gives each kind, type and index its device id. The fixture's template runs the same lending
 * check on a component of each kind, with a lambda that asks the handle whether it stands for a
 * given type, section and index. The second test pins the ids in a table, along with 255 for
 * combinations that have no device.
 */
#include "worksurface/components/Button.h"
#include "worksurface/components/ButtonHandle.h"
#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/components/Fader.h"
#include "worksurface/components/FaderHandle.h"
#include "worksurface/components/Led.h"
#include "worksurface/components/LedHandle.h"
#include "worksurface/components/Meter.h"
#include "worksurface/components/MeterHandle.h"
#include "worksurface/components/Pot.h"
#include "worksurface/components/PotHandle.h"
#include "worksurface/components/RgbLed.h"
#include "worksurface/components/RgbLedHandle.h"
#include "worksurface/components/Rotary.h"
#include "worksurface/components/RotaryHandle.h"
#include "worksurface/tasks/TaskPool.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/support/worksurface/RecordingSerialMessageSender.h"
#include "tests/support/worksurface/TestClock.h"

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;

namespace {

class HandleLendingTest : public ::testing::Test
{
protected:
    // Lends twice: the first handle expires and no longer stands for the element.
    template <typename Component, typename IsFor>
    void checkLending(Component& component, IsFor isForOwn)
    {
        // The type is deduced from the component, so one template serves all the handle classes. A
        // failed ASSERT here ends the helper but not the test that called it.
        const std::weak_ptr first = component.takeHandle();
        // This second owner keeps the first handle alive while the next one is lent.
        auto firstHandle = first.lock();
        ASSERT_TRUE(firstHandle);
        EXPECT_TRUE(isForOwn(*firstHandle));
        const auto second = component.takeHandle().lock();
        firstHandle.reset();
        // With the test's own pointer gone, the weak one expires only if the component let go of
        // the handle when it lent the second.
        EXPECT_TRUE(first.expired());
        ASSERT_TRUE(second);
        EXPECT_TRUE(isForOwn(*second));
        second->release();
        // Still alive through this pointer, but since the release it no longer stands for the
        // element.
        EXPECT_FALSE(isForOwn(*second));
    }

    TestClock clock;
    std::shared_ptr<RecordingSerialMessageSender> sender = std::make_shared<RecordingSerialMessageSender>();
    std::shared_ptr<TaskPool> pool = std::make_shared<TaskPool>();
};

} // namespace

TEST_F(HandleLendingTest, EveryKindLendsOneHandleAtATimeForItsOwnSectionAndId)
{
    Fader fader(10, 1, FaderType::MasterFader, sender);
    checkLending(fader, [](FaderHandle& h) { return h.isFor(FaderType::MasterFader, 1, 7); });
    // The index does not matter for the master fader, so section 0 alone makes the answer no. The
    // next line has the right section but the wrong type.
    EXPECT_FALSE(fader.takeHandle().lock()->isFor(FaderType::MasterFader, 0, 0));
    EXPECT_FALSE(fader.takeHandle().lock()->isFor(FaderType::Fader, 1, 10));

    // Solo 3 has id 13, the 3 counted from 10.
    Button solo(DeviceIdMap::deviceId(ButtonType::Solo, 3), 0, ButtonType::Solo);
    checkLending(solo, [](ButtonHandle& h) { return h.isFor(ButtonType::Solo, 0, 3); });
    EXPECT_FALSE(solo.takeHandle().lock()->isFor(ButtonType::Solo, 0, 4));
    EXPECT_FALSE(solo.takeHandle().lock()->isFor(ButtonType::MasterSolo, 0, 3));

    // Rotary, Pot and Led also take the task pool and are held by a shared pointer; a Pot, for
    // one, can start its requests only that way.
    auto rotary = std::make_shared<Rotary>(12, 12, 33, 2, RotaryType::SideRotary, sender, pool);
    checkLending(*rotary, [](RotaryHandle& h) { return h.isFor(RotaryType::SideRotary, 2, 2); });
    EXPECT_FALSE(rotary->takeHandle().lock()->isFor(RotaryType::UnderScreen, 2, 2));

    // Id 0, colour LED 18, section 2. The headphone pot keeps id 0 at index 4 in the table below,
    // and index 9 is accepted here too.
    auto pot = std::make_shared<Pot>(0, 18, 2, PotType::Headphone, sender, pool);
    checkLending(*pot, [](PotHandle& h) { return h.isForPot(PotType::Headphone, 2, 9); });
    EXPECT_FALSE(pot->takeHandle().lock()->isForPot(PotType::None, 2, 0));

    auto led = std::make_shared<Led>(21, 2, LedType::SpillsetButton, sender, pool);
    checkLending(*led, [](LedHandle& h) { return h.isForLed(LedType::SpillsetButton, 2, 0); });
    EXPECT_FALSE(led->takeHandle().lock()->isForLed(LedType::SpillsetButton, 1, 0));

    RgbLed logo(18, RgbLedType::HeadphoneLogo, 2, sender);
    checkLending(logo, [](RgbLedHandle& h) { return h.isForLed(RgbLedType::HeadphoneLogo, 2, 0); });
    // Side ring 2 has id 12, so counting on to index 8 would give 18, the logo's own id; the type
    // must still tell the two apart.
    EXPECT_FALSE(logo.takeHandle().lock()->isForLed(RgbLedType::SideRotaryButton, 2, 8));

    Meter meter(0, 2, MeterType::MasterLeft, sender);
    checkLending(meter, [](MeterHandle& h) { return h.isForMeter(MeterType::MasterLeft, 2, 0); });
    EXPECT_FALSE(meter.takeHandle().lock()->isForMeter(MeterType::MasterRight, 2, 0));
}

// Ids count separately within each kind: 12 is a side rotary as well as its ring, and 0 is a mute
// button, the headphone pot and the left meter.
TEST(DeviceIdMapTest, MapsEachKindTypeAndIndexToTheSectionsDeviceId)
{
    using M = DeviceIdMap;
    // 255 means no device. The edge rows guard against running into a neighbour: side rotary
    // switch 5 is 36, so 6 would come to 37, the spill set button, and fader 10 would be the
    // master fader.
    const struct
    {
        const char* name;
        quint8 id;
        quint8 expected;
    } cases[] = {
        {"fader 9", M::deviceId(FaderType::Fader, 9), 9},
        {"fader 10", M::deviceId(FaderType::Fader, 10), 255},
        {"master fader, any index", M::deviceId(FaderType::MasterFader, 7), 10},
        {"mute 0", M::deviceId(ButtonType::Mute, 0), 0},
        {"solo 3", M::deviceId(ButtonType::Solo, 3), 13},
        {"master mute", M::deviceId(ButtonType::MasterMute, 0), 20},
        {"master solo", M::deviceId(ButtonType::MasterSolo, 0), 255},
        {"next snapshot", M::deviceId(ButtonType::NextSnapsthot, 0), 39},
        {"previous snapshot", M::deviceId(ButtonType::PreviousSnapshot, 0), 38},
        {"layer up", M::deviceId(ButtonType::LayerUp, 0), 40},
        {"layer down", M::deviceId(ButtonType::LayerDown, 0), 42},
        {"spill set", M::deviceId(ButtonType::Spillset, 0), 37},
        {"overview", M::deviceId(ButtonType::Overview, 0), 41},
        {"under-screen rotary switch 9", M::deviceId(ButtonType::UnderscreenRotary, 9), 30},
        {"side rotary switch 5", M::deviceId(ButtonType::SideRotary, 5), 36},
        {"side rotary switch 6", M::deviceId(ButtonType::SideRotary, 6), 255},
        {"solo LED 9", M::deviceId(LedType::SoloButton, 9), 19},
        {"master mute LED", M::deviceId(LedType::MasterMuteButton, 0), 20},
        {"master solo LED", M::deviceId(LedType::MasterSoloButton, 0), 255},
        {"next snapshot LED", M::deviceId(LedType::NextSnapsthotButton, 0), 23},
        {"previous snapshot LED", M::deviceId(LedType::PreviousSnapshotButton, 0), 22},
        {"layer up LED", M::deviceId(LedType::LayerUpButton, 0), 24},
        {"layer down LED", M::deviceId(LedType::LayerDownButton, 0), 26},
        {"spill set LED", M::deviceId(LedType::SpillsetButton, 0), 21},
        {"overview LED", M::deviceId(LedType::OverviewButton, 0), 25},
        {"under-screen ring 4", M::deviceId(RgbLedType::UnderscreenRotaryButton, 4), 4},
        {"side ring 2", M::deviceId(RgbLedType::SideRotaryButton, 2), 12},
        {"name logo", M::deviceId(RgbLedType::NameLogo, 0), 16},
        {"main logo", M::deviceId(RgbLedType::MainLogo, 0), 17},
        {"headphone logo", M::deviceId(RgbLedType::HeadphoneLogo, 0), 18},
        {"snapshot logo", M::deviceId(RgbLedType::SnapshotLogo, 0), 19},
        {"dashboard logo", M::deviceId(RgbLedType::DashboardLogo, 0), 20},
        {"overview logo", M::deviceId(RgbLedType::OverviewLogo, 0), 21},
        {"side rotary 2", M::deviceId(RotaryType::SideRotary, 2), 12},
        {"side rotary 2 ring", M::rotaryLedId(RotaryType::SideRotary, 2), 12},
        {"side rotary 2 switch", M::rotarySwitchId(RotaryType::SideRotary, 2), 33},
        {"under-screen rotary 10", M::deviceId(RotaryType::UnderScreen, 10), 255},
        {"under-screen rotary 1 switch", M::rotarySwitchId(RotaryType::UnderScreen, 1), 22},
        {"headphone pot", M::deviceId(PotType::Headphone, 4), 0},
        {"no pot", M::deviceId(PotType::None, 0), 255},
        {"left meter", M::deviceId(MeterType::MasterLeft, 0), 0},
        {"right meter", M::deviceId(MeterType::MasterRight, 0), 1},
        {"no meter", M::deviceId(MeterType::None, 0), 255},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, as all rows share the EXPECT below; a wrong row does
        // not stop the ones after it.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.id, c.expected);
    }
}
