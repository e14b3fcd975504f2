/*
 * Sets the base meter to a scale that runs down from full scale, with its own number of steps and
 * its own lower limit for drawing.
 */
#include "ui/scene/QuickGainReductionMeter.h"

#include "ui/scene/MeterRange.h"

namespace UserInterface {

namespace {
// 18 dB of reduction in half-decibel steps.
constexpr float kReductionSteps = MeterRange::MaxValue - MeterRange::MinGrDbValue;
// This lies below the end of the scale, so a reduction beyond 18 dB still draws: the position is
// clamped and the bar stays fully lit.
constexpr int kMinimumValue = 0;
} // namespace

QuickGainReductionMeter::QuickGainReductionMeter(QQuickItem* parent)
    : QuickMeter(parent)
{
}

float QuickGainReductionMeter::xForMeterValue(float value) const
{
    return xBelowFullScale(value);
}

float QuickGainReductionMeter::yForMeterValue(float value) const
{
    return yBelowFullScale(value);
}

void QuickGainReductionMeter::updateRange()
{
    fitMultipliers(kReductionSteps);
}

int QuickGainReductionMeter::minimumMeterValue() const
{
    return kMinimumValue;
}

} // namespace UserInterface
