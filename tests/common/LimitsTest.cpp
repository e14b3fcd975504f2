/*
 * Pins the numeric ranges and defaults of the model's Limits structs, then checks that
 * clampToRange and Property hold values to such a range for float, double, int and millisecond
 * types. The expected numbers are written out here as literals, so moving a bound in Limits.h
 * fails a test until the table is changed with it. NaN is expected to land on the lower bound,
 * both in the bare function and through a property. The tests share no state, so their order does
 * not matter.
 */
#include "common/ClampToRange.h"
#include "common/Limits.h"
#include "common/Property.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

using Kestrune::Common::clampToRange;
using Kestrune::Common::Property;
using Kestrune::Common::ValueChangeReason;
namespace Limits = Kestrune::Core::Limits;

namespace {

// One table row: the bounds taken from Limits beside the literals they must equal. Everything is
// held as double so that bounds of different arithmetic types fit in one array and one loop can
// check them.
struct Range
{
    const char* name;
    double min;
    double max;
    double expectedMin;
    double expectedMax;
};

TEST(LimitsTest, RangesOfTheModel)
{
    const Range ranges[] = {
        {"Input::Trim", Limits::Input::Trim::Min, Limits::Input::Trim::Max, -40, 40},
        {"Input::Delay", Limits::Input::Delay::Min, Limits::Input::Delay::Max, 0, 0.682},
        {"Input::Balance", Limits::Input::Balance::Min, Limits::Input::Balance::Max, -1, 1},
        {"Input::Width", Limits::Input::Width::Min, Limits::Input::Width::Max, -1, 1},
        {"Automixer::Floor", Limits::Automixer::Floor::Min, Limits::Automixer::Floor::Max, -130, -30},
        {"Automixer::Weight", Limits::Automixer::Weight::Min, Limits::Automixer::Weight::Max, -100, 20},
        {"Valvora::Bias", Limits::Valvora::Bias::Min, Limits::Valvora::Bias::Max, 0, 6},
        {"Valvora::Drive", Limits::Valvora::Drive::Min, Limits::Valvora::Drive::Max, 0.1, 50},
        {"Insert::Trim", Limits::Insert::Trim::Min, Limits::Insert::Trim::Max, -18, 18},
        {"EqualiserBand::Gain", Limits::EqualiserBand::Gain::Min, Limits::EqualiserBand::Gain::Max, -18, 18},
        {"EqualiserBand::Frequency", Limits::EqualiserBand::Frequency::Min, Limits::EqualiserBand::Frequency::Max, 20,
         20000},
        {"EqualiserBand::Threshold", Limits::EqualiserBand::Threshold::Min, Limits::EqualiserBand::Threshold::Max, -60,
         0},
        {"EqualiserBand::Ratio", Limits::EqualiserBand::Ratio::Min, Limits::EqualiserBand::Ratio::Max, 1, 10},
        {"EqualiserBand::Attack", Limits::EqualiserBand::Attack::Min, Limits::EqualiserBand::Attack::Max, 0.0005, 0.1},
        {"EqualiserBand::Release", Limits::EqualiserBand::Release::Min, Limits::EqualiserBand::Release::Max, 0.01, 10},
        {"Pan::Balance", Limits::Pan::Balance::Min, Limits::Pan::Balance::Max, -1, 1},
        {"Pan::LcrBlend", Limits::Pan::LcrBlend::Min, Limits::Pan::LcrBlend::Max, 0, 1},
        {"Pan::LrmSendGain", Limits::Pan::LrmSendGain::Min, Limits::Pan::LrmSendGain::Max, -150, 10},
        {"GraphigEq::Band::Gain", Limits::GraphigEq::Band::Gain::Min, Limits::GraphigEq::Band::Gain::Max, -12, 12},
        {"Meter", Limits::Meter::Min, Limits::Meter::Max, 135, 255},
    };
    // Both sides are narrowed to float first: a bound kept as the float 0.682f and widened to
    // double is not equal to the double literal 0.682. The streamed name tells which row failed,
    // as the loop gives each row the same source position.
    for (const Range& r : ranges) {
        EXPECT_FLOAT_EQ(float(r.min), float(r.expectedMin)) << r.name;
        EXPECT_FLOAT_EQ(float(r.max), float(r.expectedMax)) << r.name;
    }

    // These comparisons are exact, so the f suffix matters: 0.71f widened to double differs from
    // 0.71, and a float default would not match the plain literal.
    EXPECT_EQ(Limits::Pan::LrmSendGain::Default, -150.0f);
    EXPECT_EQ(Limits::Automixer::Floor::Default, -130.0f);
    EXPECT_EQ(Limits::EqualiserBand::QValue::Default, 0.71f);
    EXPECT_EQ(Limits::EqualiserBand::Ratio::Default, 3.0f);
    EXPECT_EQ(Limits::EqualiserBand::Attack::Default, 0.01f);
    EXPECT_EQ(Limits::EqualiserBand::Release::Default, 0.5f);
    EXPECT_EQ(Limits::Channel::Crossfade::Min, std::chrono::milliseconds(0));
    EXPECT_EQ(Limits::Channel::Crossfade::Max, std::chrono::milliseconds(60000));
    EXPECT_EQ(Limits::Channel::Name::Length::Max, 18);
}

TEST(ClampToRangeTest, NanGoesToTheLowerBoundAndInfinitiesClamp)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with every number, so a clamp made only of comparisons could let it
    // through or pick a bound by operand order. The first two rows ask for the lower bound
    // whatever the sign of the NaN. The last two show that the range is inclusive: 12 and -12 come
    // back unchanged.
    struct Case
    {
        float in;
        float out;
    } cases[] = {{nan, -12.0f}, {-nan, -12.0f}, {inf, 12.0f}, {-inf, -12.0f}, {13.0f, 12.0f},
                 {-13.0f, -12.0f}, {3.5f, 3.5f}, {12.0f, 12.0f}, {-12.0f, -12.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(clampToRange(c.in, -12.0f, 12.0f), c.out) << c.in;

    // The same rules for other types: a double NaN becomes the lower bound 0.5, the int 25 lies
    // inside 20 to 20000 and is kept, 5 is raised to 20, and 70000 ms is cut to 60000 ms.
    EXPECT_EQ(clampToRange(std::numeric_limits<double>::quiet_NaN(), 0.5, 20.0), 0.5);
    EXPECT_EQ(clampToRange(25, 20, 20000), 25);
    EXPECT_EQ(clampToRange(5, 20, 20000), 20);
    EXPECT_EQ(clampToRange(std::chrono::milliseconds(70000), Limits::Channel::Crossfade::Min,
                           Limits::Channel::Crossfade::Max),
              std::chrono::milliseconds(60000));
}

// Owner for properties whose notifications are of no interest here. Its member takes no arguments,
// so it can stand behind a property of any value type, with or without a delta.
struct Sink
{
    void changed() {}
};

// Every value type the model uses through a Limits struct clamps on write.
TEST(LimitsTest, PropertiesClampToTheirStruct)
{
    Sink sink;
    Property<std::chrono::milliseconds, Limits::Channel::Crossfade, false> crossfade(&sink, &Sink::changed,
                                                                                      std::chrono::milliseconds(0));
    // The property starts at 0 ms and -5 ms is raised to 0 ms, so this write leaves the value
    // where it was; the next one, 61000 ms cut to 60000 ms, shows it moving to a bound.
    crossfade.setValue(std::chrono::milliseconds(-5), false, ValueChangeReason::Direct);
    EXPECT_EQ(crossfade.value(), std::chrono::milliseconds(0));
    crossfade.setValue(std::chrono::milliseconds(61000), false, ValueChangeReason::Direct);
    EXPECT_EQ(crossfade.value(), std::chrono::milliseconds(60000));

    Property<int, Limits::EqualiserBand::Frequency, false> frequency(&sink, &Sink::changed, 1000);
    frequency.setValue(5, false, ValueChangeReason::Direct);
    EXPECT_EQ(frequency.value(), 20);

    // The form that reports deltas has to clamp in the same way. The start value equals the lower
    // bound, so it is the infinity case, ending at 0.682, that shows a write getting through.
    Property<float, Limits::Input::Delay, true> delay(&sink, &Sink::changed, 0.0f);
    delay.setValue(std::numeric_limits<float>::quiet_NaN(), false, ValueChangeReason::Direct);
    EXPECT_EQ(delay.value(), 0.0f);
    delay.setValue(std::numeric_limits<float>::infinity(), false, ValueChangeReason::Direct);
    EXPECT_EQ(delay.value(), 0.682f);

    // Starting from 0 keeps the outcomes apart: -12 can only be the lower bound, not the old value
    // or a zero. The reason is DataLoad, so a recalled value is clamped just as a directly set one
    // is.
    Property<float, Limits::GraphigEq::Band::Gain, false> geqGain(&sink, &Sink::changed, 0.0f);
    geqGain.setValue(std::numeric_limits<float>::quiet_NaN(), false, ValueChangeReason::DataLoad);
    EXPECT_EQ(geqGain.value(), -12.0f);
}

} // namespace
