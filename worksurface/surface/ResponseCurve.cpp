/*
 * Converts levels in dB to fader positions and back under three laws. The two members callable
 * from QML pass on to the static functions, which pick the law by mode, and a mode without its own
 * case gets the default law. The equaliser and automixer laws are one straight line each, while
 * the default law is made of straight pieces written out once per direction, so a changed
 * breakpoint must be changed in both. No state is kept between calls.
 */
#include "worksurface/surface/ResponseCurve.h"

#include <algorithm>
#include <cmath>

namespace Kestrune::Worksurface {

namespace {

constexpr float MaxPosition = 511.0f;
// Positions per dB of the graphic-equaliser and automixer laws.
constexpr float GraphicsEqSlope = 21.291666f;
constexpr float AmmWeightSlope = 4.258333f;
constexpr float PositionsPerDbBelowMinus60 = 0.055555556f;

// The pieces meet at their ends, so the curve has no jumps: 0 dB falls in the piece above -5 dB
// and gives 320 + 80 = 400, where the next piece starts.
float defaultPosition(float dB)
{
    if (dB > 5.0f)
        return 460.0f + (dB - 5.0f) / 5.0f * 51.0f;
    if (dB > 0.0f)
        return 400.0f + dB / 5.0f * 60.0f;
    if (dB > -5.0f)
        return 320.0f + (dB + 5.0f) / 5.0f * 80.0f;
    if (dB > -10.0f)
        return 260.0f + (dB + 10.0f) / 5.0f * 60.0f;
    if (dB > -20.0f)
        return 190.0f + (dB + 20.0f) / 10.0f * 70.0f;
    if (dB > -40.0f)
        return 70.0f + (dB + 40.0f) / 10.0f * 60.0f;
    if (dB > -50.0f)
        return 30.0f + (dB + 50.0f) / 10.0f * 40.0f;
    if (dB > -60.0f)
        return 5.0f + (dB + 60.0f) / 10.0f * 25.0f;
    return std::clamp((dB + 150.0f) * PositionsPerDbBelowMinus60, 0.0f, MaxPosition);
}

float defaultDb(unsigned short position)
{
    const float p = position;
    if (position >= 461)
        return (p - 460.0f) * 5.0f / 51.0f + 5.0f;
    if (position >= 401)
        return (p - 400.0f) * 5.0f / 60.0f;
    if (position >= 321)
        return (p - 320.0f) * 5.0f / 80.0f - 5.0f;
    if (position >= 261)
        return (p - 260.0f) * 5.0f / 60.0f - 10.0f;
    if (position >= 191)
        return (p - 190.0f) * 10.0f / 70.0f - 20.0f;
    if (position >= 71)
        return (p - 70.0f) * 10.0f / 60.0f - 40.0f;
    if (position >= 31)
        return (p - 30.0f) * 10.0f / 40.0f - 50.0f;
    if (position >= 6)
        return (p - 5.0f) * 10.0f / 25.0f - 60.0f;
    // Position 5 gives -60 dB and 4 gives -78 dB; anything lower reads as -150 dB. So -100 dB,
    // stored as position 2, comes back as -150 dB.
    if (position >= 4)
        return std::clamp(p * 18.0f - 150.0f, -150.0f, 10.0f);
    return -150.0f;
}

} // namespace

unsigned short ResponseCurve::dBtoLinearConversion(float value, ConversionMode conversion_mode) const
{
    return convertdBtoLinear(conversion_mode, value);
}

float ResponseCurve::linearTodBConversion(int value, ConversionMode conversion_mode) const
{
    // The clamp must come before the narrowing, or -1 would turn into 65535.
    return convertLinearTodB(static_cast<unsigned short>(std::clamp(value, 0, 511)), conversion_mode);
}

unsigned short ResponseCurve::convertdBtoLinear(ConversionMode mode, float dB)
{
    float position;
    switch (mode) {
    case GraphicsEq:
        position = std::clamp(MaxPosition + (dB - 12.0f) * GraphicsEqSlope, 0.0f, MaxPosition);
        break;
    case AmmWeight:
        position = std::clamp(MaxPosition + (dB - 20.0f) * AmmWeightSlope, 0.0f, MaxPosition);
        break;
    default:
        position = defaultPosition(dB);
        break;
    }
    // Dropping the fraction makes a round trip inexact: 0 dB on the equaliser law is 255.5, stored
    // as 255, which reads back as about -0.02 dB.
    return static_cast<unsigned short>(static_cast<int>(position));
}

float ResponseCurve::convertLinearTodB(unsigned short position, ConversionMode mode)
{
    const float p = position;
    switch (mode) {
    case GraphicsEq:
        return std::clamp((p - MaxPosition) / GraphicsEqSlope + 12.0f, -12.0f, 12.0f);
    case AmmWeight:
        // Rounding to whole dB hides the truncated position: 0 dB is stored as 425, which works
        // out at about -0.2 and is returned as 0.
        return std::round(std::clamp((p - MaxPosition) / AmmWeightSlope + 20.0f, -100.0f, 20.0f));
    default:
        return defaultDb(position);
    }
}

QObject* ResponseCurve::provider(QQmlEngine*, QJSEngine*)
{
    return new ResponseCurve();
}

} // namespace Kestrune::Worksurface
