/*
 * Checks the arithmetic that turns meter values into x and y positions, for the plain meter and
 * three variants with their own ranges. A value step is half a decibel and 255 stands for 0 dB;
 * the range multipliers give the pixels per step. No window is needed, because the tests only set
 * a size and query the meter.
 */
#include "ui/scene/QuickDynamicEqMeter.h"
#include "ui/scene/QuickGainReductionMeter.h"
#include "ui/scene/QuickMeter.h"
#include "ui/scene/ReducedOutputMeter.h"

#include "tests/support/ui/FakeMeter.h"

#include <gtest/gtest.h>

#include <memory>

using UserInterface::QuickDynamicEqMeter;
using UserInterface::QuickGainReductionMeter;
using UserInterface::QuickMeter;
using UserInterface::ReducedOutputMeter;

namespace {

struct PositionCase
{
    float value;
    float x;
    float y;
};

// x is measured from the left and y from the top, so as x grows by some steps, y shrinks by the
// same number of steps, each scaled by its own multiplier.
void expectPositions(const QuickMeter& meter, std::initializer_list<PositionCase> cases)
{
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_FLOAT_EQ(meter.xForMeterValue(c.value), c.x);
        EXPECT_FLOAT_EQ(meter.yForMeterValue(c.value), c.y);
    }
}

TEST(MeterPositionTest, MeterSpansMinusSixtyToZeroDecibels)
{
    QuickMeter meter;
    EXPECT_EQ(meter.meterRangeHeightMultiplier(), 0.0f);
    EXPECT_EQ(meter.meterRangeWidthMultiplier(), 0.0f);
    meter.setSize(QSizeF(10, 240));
    EXPECT_FLOAT_EQ(meter.meterRangeHeightMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(meter.meterRangeWidthMultiplier(), 1.0f / 12);
    EXPECT_EQ(meter.minimumMeterValue(), 135);

    meter.setSize(QSizeF(240, 10));
    // The range 135 to 255 has 120 steps, so 240 pixels give 2 a step and 10 pixels give 1/12.
    // Value 195 is 60 steps up: x = 120, y = 10 - 5.
    expectPositions(meter, {
        {135, 0, 10},
        {195, 120, 10 - 60.0f / 12},
        {255, 240, 0},
        {134, -2, 10 + 1.0f / 12},   // not limited: frames never draw a value below 135
    });
}

TEST(MeterPositionTest, GainReductionMeterLightsEighteenDecibelsAndStaysInside)
{
    QuickGainReductionMeter meter;
    meter.setSize(QSizeF(36, 36));
    EXPECT_FLOAT_EQ(meter.meterRangeHeightMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(meter.meterRangeWidthMultiplier(), 1.0f);
    EXPECT_EQ(meter.minimumMeterValue(), 0);
    // Here the distance below 255 counts: 255 - 237 = 18 steps, or 9 dB. Beyond 36 steps, or above
    // 255, the position stays at the item's edge.
    expectPositions(meter, {
        {255, 0, 36},    // no reduction: all masked
        {237, 18, 18},
        {219, 36, 0},    // 18 dB lights everything
        {100, 36, 0},
        {0, 36, 0},
        {300, 0, 36},
    });

    meter.setSize(QSizeF(72, 18));
    EXPECT_FLOAT_EQ(meter.meterRangeHeightMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(meter.meterRangeWidthMultiplier(), 2.0f);
    expectPositions(meter, {{237, 36, 9}, {219, 72, 0}});
}

TEST(MeterPositionTest, ReducedOutputMeterSubtractsReductionAndAddsMakeUpGain)
{
    ReducedOutputMeter meter;
    meter.setSize(QSizeF(120, 120));
    EXPECT_EQ(meter.minimumMeterValue(), 135);
    // Without a reduction model both positions are 0, whatever value is asked for here.
    expectPositions(meter, {{201, 0, 0}, {255, 0, 0}});

    auto reduction = std::make_unique<FakeMeter>();
    reduction->set(245, 245);   // 5 dB
    meter.setReductionModel(reduction.get());
    meter.setMakeUpGain(3);
    expectPositions(meter, {
        {201, 62, 58},    // 201 + 6 - 10 = 197
        {139, 0, 120},    // 135 after reduction and make-up gain
        {100, 0, 120},
        {255, 116, 4},
    });
    meter.setMakeUpGain(40);
    // 255 + 80 - 10 = 325 is limited to 255, the full 120 pixels.
    expectPositions(meter, {{255, 120, 0}});

    // A reduction meter deleted without being unset reads as none.
    reduction.reset();
    EXPECT_EQ(meter.reductionModel(), nullptr);
    expectPositions(meter, {{201, 0, 0}});
}

TEST(MeterPositionTest, DynamicEqMeterShowsTheTopEighteenDecibels)
{
    QuickDynamicEqMeter meter;
    meter.setSize(QSizeF(36, 72));
    EXPECT_FLOAT_EQ(meter.meterRangeHeightMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(meter.meterRangeWidthMultiplier(), 1.0f);
    EXPECT_EQ(meter.minimumMeterValue(), 219);
    // The positions follow the same downward law as the gain-reduction meter, but the minimum
    // value is 219 instead of 0. Value 237 gives 18 steps: x = 18, y = 72 - 36.
    expectPositions(meter, {
        {255, 0, 72},
        {237, 18, 36},
        {219, 36, 0},
        {300, 0, 72},
        {100, 36, 0},
    });
}

} // namespace
