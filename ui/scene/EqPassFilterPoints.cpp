/*
 * Computes the gain in dB of a high-pass or low-pass filter for the pixel columns it attenuates.
 * updateXforFrequency keeps the cut-off column current when the width or frequency changes, and
 * the scheduled calculation then measures distances from it. Both filters share filterGain and
 * differ in the sign of the distance and in the edge where the walk starts.
 */
#include "ui/scene/EqPassFilterPoints.h"

#include "ui/scene/CartesianLogarithmicProjection.h"
#include "ui/strip/Passband.h"

#include <algorithm>
#include <cmath>

namespace UserInterface {

namespace {

// log2 e: turns the distance from the cut-off in nepers into octaves.
constexpr double kOctavesPerNeper = 1.4426950408889636;

// A second-order slope: the gain t nepers beyond the cut-off, -3.01 dB at the cut-off.
float filterGain(float t, float decibelsPerNeper)
{
    const double u = static_cast<double>(t) * kOctavesPerNeper;
    // The result does not rise above 0 dB, so the walks can compare it with -AudibleGain without
    // taking its absolute value. It is 0.1 dB down about 0.94 octaves before the cut-off.
    return static_cast<float>(std::log(std::sqrt(1.0 / (std::pow(std::exp(u), 4.0) + 1.0))) *
                              static_cast<double>(decibelsPerNeper));
}

} // namespace

EqPassFilterPoints::EqPassFilterPoints(Passband* passband, PassFilterMode mode, QObject* parent)
    : EqGraphPoints(parent)
    , m_passband(passband)
    , m_mode(mode)
{
    // setWidth emits widthChanged before it schedules, so the cut-off column is up to date when
    // the points are calculated.
    connect(this, &EqGraphPoints::widthChanged, this, &EqPassFilterPoints::updateXforFrequency);
    if (!passband)
        return;
    if (mode == HighPassFilter) {
        connect(passband, &Passband::highPassFrequencyChanged, this, &EqPassFilterPoints::updateXforFrequency);
        connect(passband, &Passband::highPassFrequencyChanged, this, &EqPassFilterPoints::scheduleCalculateBandPoints);
        // The points do not depend on the switch, but their pointsChanged makes the graph model
        // sum its curves again with the new state.
        connect(passband, &Passband::highPassEnabledChanged, this, &EqPassFilterPoints::scheduleCalculateBandPoints);
    } else {
        connect(passband, &Passband::lowPassFrequencyChanged, this, &EqPassFilterPoints::updateXforFrequency);
        connect(passband, &Passband::lowPassFrequencyChanged, this, &EqPassFilterPoints::scheduleCalculateBandPoints);
        connect(passband, &Passband::lowPassEnabledChanged, this, &EqPassFilterPoints::scheduleCalculateBandPoints);
    }
}

Passband* EqPassFilterPoints::passband() const
{
    return m_passband;
}

EqPassFilterPoints::PassFilterMode EqPassFilterPoints::mode() const
{
    return m_mode;
}

float EqPassFilterPoints::xForFrequency() const
{
    return m_xForFrequency;
}

float EqPassFilterPoints::calculateLowPassFilter(float x) const
{
    // Columns times nepers per column: 100 columns right of the cut-off at an interval of 0.01 is
    // t = 1.
    return filterGain((x - m_xForFrequency) * octaveInterval(), DecibelsPerNeper);
}

float EqPassFilterPoints::calculateHighPassFilter(float x) const
{
    return filterGain((m_xForFrequency - x) * octaveInterval(), DecibelsPerNeper);
}

void EqPassFilterPoints::calculateBandPoints()
{
    EqGraphPoints::calculateBandPoints();
    m_points.clear();
    m_curveBeginOffset = 0.0f;
    if (m_passband && std::isfinite(width())) {
        if (m_mode == LowPassFilter)
            calculateLowPassPoints();
        else
            calculateHighPassPoints();
    }
    emit pointsChanged();
}

void EqPassFilterPoints::updateXforFrequency()
{
    if (width() <= 0.0f || !m_passband) {
        m_xForFrequency = 0.0f;
        return;
    }
    const float frequency =
        m_mode == HighPassFilter ? m_passband->highPassFilterFrequency() : m_passband->lowPassFilterFrequency();
    m_xForFrequency = CartesianLogarithmicProjection::xForLogValue(frequency, width(), maxFrequency, minFrequency);
}

void EqPassFilterPoints::calculateLowPassPoints()
{
    QVector<QPointF> fromRight;
    for (float x = width(); x >= 0.0f; x -= 1.0f) {
        const float gain = calculateLowPassFilter(x);
        if (gain > -AudibleGain) {
            m_curveBeginOffset = x;
            break;
        }
        fromRight.append(QPointF(x, gain));
    }
    std::reverse(fromRight.begin(), fromRight.end());
    m_points = fromRight;
}

void EqPassFilterPoints::calculateHighPassPoints()
{
    // The walk starts at column 0, so the points are already in ascending order and the offset of
    // 0 fits.
    for (float x = 0.0f; x <= width(); x += 1.0f) {
        const float gain = calculateHighPassFilter(x);
        if (gain > -AudibleGain)
            break;
        m_points.append(QPointF(x, gain));
    }
}

} // namespace UserInterface
