/*
 * Converts between fader positions and decibels under three laws, in both directions. A conversion
 * called without a type takes the object's own type() and passes it to the overload that selects
 * the law's private function; calculateOffset chains both directions to step a level. The law
 * functions use no object state, so a call that names its type gives the same result on every
 * instance. The graphic-equaliser and automixer laws limit their results, while the default law
 * simply continues its end segments.
 */
#include "ui/scene/FaderResponseCurve.h"

#include "common/ClampToRange.h"

#include <cmath>

namespace Common {

namespace {
constexpr float kPositionMax = 511.0f;
constexpr float kPositionMin = 0.0f;

// These limits span the 24 dB written into kGraphicEqSlope; if one changes, the slope must change
// too, or position 0 no longer meets the lower limit.
constexpr float kGraphicEqMaxDb = 12.0f;
constexpr float kGraphicEqMinDb = -12.0f;
// Positions per decibel of the graphic-equaliser law, rounded to single precision.
constexpr float kGraphicEqSlope = 511.0f / 24.0f;

// These limits span the 120 dB written into kAmmSlope.
constexpr float kAmmMaxDb = 20.0f;
constexpr float kAmmMinDb = -100.0f;
// Positions per decibel of the automixer weight law, rounded to single precision.
constexpr float kAmmSlope = 511.0f / 120.0f;
} // namespace

FaderResponseCurve::FaderResponseCurve(QObject* parent)
    : IResponseCurve(parent)
{
}

FaderResponseCurve& FaderResponseCurve::instance()
{
    static FaderResponseCurve curve;
    return curve;
}

QObject* FaderResponseCurve::fader_responsecurve_singleton_provider(QQmlEngine*, QJSEngine*)
{
    // The QML engine takes ownership of the object a provider returns, so it must not be given the
    // static one from instance().
    return new FaderResponseCurve();
}

int FaderResponseCurve::maximum() const
{
    return MaximumPosition;
}

int FaderResponseCurve::minimum() const
{
    return MinimumPosition;
}

float FaderResponseCurve::calculateOffset(float value, float offset) const
{
    // With the default law 0 dB is position 400, so an offset of 10 leads to position 410, about
    // 0.83 dB.
    const float position = std::round(reverseConversion(value));
    return conversion(position + offset);
}

float FaderResponseCurve::conversion(float value) const
{
    return conversion(value, static_cast<ResponseCurveType>(type()));
}

float FaderResponseCurve::reverseConversion(float value) const
{
    return reverseConversion(value, static_cast<ResponseCurveType>(type()));
}

float FaderResponseCurve::conversion(float value, ResponseCurveType type) const
{
    switch (type) {
    case DefaultCurve:
        return defaultConversion(value);
    case GraphicEqualiserCurve:
        return graphicEqConversion(value);
    case AmmWeightCurve:
        return ammWeightConversion(value);
    }
    // A type outside the enum gives 0 dB here and position 0 in the reverse direction.
    return 0.0f;
}

float FaderResponseCurve::reverseConversion(float value, ResponseCurveType type) const
{
    switch (type) {
    case DefaultCurve:
        return defaultReverseConversion(value);
    case GraphicEqualiserCurve:
        return graphicEqReverseConversion(value);
    case AmmWeightCurve:
        return ammWeightReverseConversion(value);
    }
    return 0.0f;
}

// Piecewise linear through (0, -150), (5, -60), (30, -50), (70, -40), (190, -20),
// (260, -10), (320, -5), (400, 0), (460, +5) and (511, +10); not clamped at either end.
float FaderResponseCurve::defaultConversion(float p)
{
    // Segments are tested from the top, so each test needs only its lower bound. Position 160
    // falls in the one above 70: 90 * 10 / 60 - 40 = -25 dB.
    if (p > 460.0f)
        return (p - 460.0f) * 5.0f / 51.0f + 5.0f;
    if (p > 400.0f)
        return (p - 400.0f) * 5.0f / 60.0f;
    if (p > 320.0f)
        return (p - 320.0f) * 5.0f / 80.0f - 5.0f;
    if (p > 260.0f)
        return (p - 260.0f) * 5.0f / 60.0f - 10.0f;
    if (p > 190.0f)
        return (p - 190.0f) * 10.0f / 70.0f - 20.0f;
    if (p > 70.0f)
        return (p - 70.0f) * 10.0f / 60.0f - 40.0f;
    if (p > 30.0f)
        return (p - 30.0f) * 10.0f / 40.0f - 50.0f;
    if (p > 5.0f)
        return (p - 5.0f) * 10.0f / 25.0f - 60.0f;
    return p * 18.0f - 150.0f;
}

float FaderResponseCurve::defaultReverseConversion(float v)
{
    // Mirrors the segments of defaultConversion, so both must change together: -25 dB gives 15 /
    // 10 * 60 + 70 = 160.
    if (v > 5.0f)
        return (v - 5.0f) / 5.0f * 51.0f + 460.0f;
    if (v > 0.0f)
        return v / 5.0f * 60.0f + 400.0f;
    if (v > -5.0f)
        return (v + 5.0f) / 5.0f * 80.0f + 320.0f;
    if (v > -10.0f)
        return (v + 10.0f) / 5.0f * 60.0f + 260.0f;
    if (v > -20.0f)
        return (v + 20.0f) / 10.0f * 70.0f + 190.0f;
    if (v > -40.0f)
        return (v + 40.0f) / 10.0f * 60.0f + 70.0f;
    if (v > -50.0f)
        return (v + 50.0f) / 10.0f * 40.0f + 30.0f;
    if (v > -60.0f)
        return (v + 60.0f) / 10.0f * 25.0f + 5.0f;
    // Levels below -150 dB give negative positions; -168 dB gives -1.
    return (v + 150.0f) / 90.0f * 5.0f;
}

float FaderResponseCurve::graphicEqConversion(float p)
{
    // Measured down from the top: 511 gives +12 dB and 0 gives -12 dB, which puts 0 dB at 255.5,
    // between two whole positions.
    const float x = (p - kPositionMax) / kGraphicEqSlope + kGraphicEqMaxDb;
    return Kestrune::Common::clampToRange(x, kGraphicEqMinDb, kGraphicEqMaxDb);
}

float FaderResponseCurve::graphicEqReverseConversion(float v)
{
    const float p = (kGraphicEqMaxDb - v) * (-kGraphicEqSlope) + kPositionMax;
    return Kestrune::Common::clampToRange(p, kPositionMin, kPositionMax);
}

// Automixer weights are whole decibels.
float FaderResponseCurve::ammWeightConversion(float p)
{
    // A decibel takes about 4.26 positions, so neighbouring positions can share a weight. Position
    // 426 gives about 0.04 and is rounded to 0 dB.
    const float x = (p - kPositionMax) / kAmmSlope + kAmmMaxDb;
    if (x >= kAmmMinDb && x <= kAmmMaxDb)
        return std::round(x);
    if (x > kAmmMaxDb)
        return kAmmMaxDb;
    // A position that is not a number also ends here, because every comparison with it fails.
    return kAmmMinDb;
}

float FaderResponseCurve::ammWeightReverseConversion(float v)
{
    const float p = (kAmmMaxDb - v) * (-kAmmSlope) + kPositionMax;
    return Kestrune::Common::clampToRange(p, kPositionMin, kPositionMax);
}

} // namespace Common
