/*
 * Sets the base meter to a scale running down from full scale. The base class calls updateRange()
 * on each size change, and the multipliers it fits there are what the two position methods use.
 */
#include "ui/scene/QuickDynamicEqMeter.h"

#include "ui/scene/MeterRange.h"

namespace UserInterface {

namespace {
// The top 18 dB in half-decibel steps.
constexpr float kSteps = MeterRange::MaxDynEqValue - MeterRange::MinDynEqValue;
} // namespace

QuickDynamicEqMeter::QuickDynamicEqMeter(QQuickItem* parent)
    : QuickMeter(parent)
{
}

float QuickDynamicEqMeter::xForMeterValue(float value) const
{
    return xBelowFullScale(value);
}

float QuickDynamicEqMeter::yForMeterValue(float value) const
{
    return yBelowFullScale(value);
}

void QuickDynamicEqMeter::updateRange()
{
    // With 36 steps, a height of 72 gives 2 units per step.
    fitMultipliers(kSteps);
}

int QuickDynamicEqMeter::minimumMeterValue() const
{
    return MeterRange::MinDynEqValue;
}

} // namespace UserInterface
