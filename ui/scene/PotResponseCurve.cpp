/*
 * Converts between a pot position and decibels in both directions, piecewise. Two straight
 * segments above position 400 are worked out here, and anything at or below 400, or at or below 0
 * dB, goes to the shared fader curve.
 */
#include "ui/scene/PotResponseCurve.h"

#include "ui/scene/FaderResponseCurve.h"

namespace Common {

namespace {
constexpr float kTopDb = 11.0f;
constexpr float kTopPosition = 500.0f;
} // namespace

PotResponseCurve::PotResponseCurve(QObject* parent)
    : IResponseCurve(parent)
{
}

float PotResponseCurve::conversion(float p) const
{
    if (p > kTopPosition)
        return kTopDb;
    // Position 475 gives 25 * 6 / 50 + 5 = 8 dB, and reverseConversion(8) leads back to 475. The
    // segments must be changed in both methods together.
    if (p > 450.0f)
        return (p - 450.0f) * 6.0f / 50.0f + 5.0f;
    if (p > 400.0f)
        return (p - 400.0f) * 5.0f / 50.0f;
    return FaderResponseCurve::instance().conversion(p, FaderResponseCurve::DefaultCurve);
}

float PotResponseCurve::reverseConversion(float v) const
{
    if (v >= kTopDb)
        return kTopPosition;
    if (v > 5.0f)
        return (v - 5.0f) / 6.0f * 50.0f + 450.0f;
    if (v > 0.0f)
        return v / 5.0f * 50.0f + 400.0f;
    return FaderResponseCurve::instance().reverseConversion(v, FaderResponseCurve::DefaultCurve);
}

} // namespace Common
