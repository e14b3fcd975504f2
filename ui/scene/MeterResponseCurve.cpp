#include "ui/scene/MeterResponseCurve.h"

#include "common/ClampToRange.h"

#include <cmath>

namespace Common {

namespace {
constexpr float kMeterMin = 135.0f;
constexpr float kMeterMax = 255.0f;
constexpr float kDbPerStep = 0.5f;
constexpr double kMinDb = -60.0;
constexpr double kMaxDb = 0.0;
} // namespace

MeterResponseCurve::MeterResponseCurve(QObject* parent)
    : IResponseCurve(parent)
{
}

QObject* MeterResponseCurve::meter_responsecurve_singleton_provider(QQmlEngine*, QJSEngine*)
{
    return new MeterResponseCurve();
}

float MeterResponseCurve::conversion(float value) const
{
    // A NaN byte reads as the bottom of the scale rather than travelling on as NaN dB.
    return (kMeterMax - Kestrune::Common::clampToRange(value, kMeterMin, kMeterMax)) * -kDbPerStep;
}

float MeterResponseCurve::reverseConversion(float value) const
{
    const double db = Kestrune::Common::clampToRange(static_cast<double>(value), kMinDb, kMaxDb);
    return static_cast<float>(static_cast<double>(kMeterMax) - 2.0 * std::fabs(db));
}

} // namespace Common
