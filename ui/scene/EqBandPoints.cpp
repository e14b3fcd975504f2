/*
 * Turns the gain, frequency, Q and shape of one equaliser band into a gain in dB per pixel column.
 * The band's change signals only start the timer inherited from EqGraphPoints; calculateBandPoints
 * does the work when it fires. It first stores the centre and Q in members, where calculateGain
 * reads them, then lets the shape choose a walk over the columns. A walk stops at the first
 * inaudible column, so the points have no gaps and valueAtX can find them by index.
 */
#include "ui/scene/EqBandPoints.h"

#include "ui/scene/CartesianLogarithmicProjection.h"
#include "ui/strip/EqualiserBand.h"

#include <algorithm>
#include <cmath>

namespace UserInterface {

namespace {

// ln 10 / 20 in single precision, used in double precision for the band amplitude.
constexpr double kNepersPerDecibel = static_cast<double>(static_cast<float>(2.302585092994045684 / 20.0));
constexpr double kTwoPi = 6.283185307179586477;
// The engine's sample rate, against which the curves are drawn.
constexpr double kSampleRate = 48000.0;

// 1000 Hz gives about 0.1309 radians per sample. The gain formulas use only ratios of two such
// values, so the sample rate cancels out.
float angularFrequency(double frequency)
{
    return static_cast<float>(frequency * kTwoPi / kSampleRate);
}

} // namespace

EqBandPoints::EqBandPoints(EqualiserBand* band, QObject* parent)
    : EqGraphPoints(parent)
    , m_band(band)
{
    if (!band)
        return;
    connect(band, &EqualiserBand::gainChanged, this, &EqBandPoints::scheduleCalculateBandPoints);
    connect(band, &EqualiserBand::frequencyCanged, this, &EqBandPoints::scheduleCalculateBandPoints);
    connect(band, &EqualiserBand::QValueCanged, this, &EqBandPoints::scheduleCalculateBandPoints);
    connect(band, &EqualiserBand::shapeChanged, this, &EqBandPoints::scheduleCalculateBandPoints);
}

EqualiserBand* EqBandPoints::band() const
{
    return m_band;
}

void EqBandPoints::calculateBandPoints()
{
    EqGraphPoints::calculateBandPoints();
    m_points.clear();
    m_curveBeginOffset = 0.0f;

    const double gain = m_band ? m_band->gain() : 0.0;
    // A null band counts as 0 dB and leaves here, so m_band can be dereferenced below; the negated
    // comparison also catches a NaN gain.
    if (!hasDrawableWidth() || height() == 0.0f || !(std::fabs(gain) >= AudibleGain)) {
        emit pointsChanged();
        return;
    }

    // +6 dB gives 10^(6/20) - 1 = 0.995, and -6 dB gives -0.499.
    const float amplitude = static_cast<float>(std::expm1(gain * kNepersPerDecibel));
    const int frequency = m_band->frequency();
    m_centreAngularFrequency = angularFrequency(frequency);
    m_q = m_band->QValue();
    const float centreX =
        CartesianLogarithmicProjection::xForLogValue(static_cast<float>(frequency), width(), maxFrequency, minFrequency);

    // The band's shapes are numbered differently from the curve types.
    switch (m_band->shape()) {
    case EqualiserBand::BellCurve:
        calculateBellCurve(centreX, amplitude);
        break;
    case EqualiserBand::LowShelf:
        calculateRightOfPoint(0.0f, amplitude, LowShelf);
        break;
    case EqualiserBand::HighShelf:
        calculateHighShelf(amplitude);
        break;
    }
    emit pointsChanged();
}

float EqBandPoints::calculateGain(float x, float amplitude, CurveType type) const
{
    const float w = angularFrequency(frequencyAtX(x));
    const float wc = m_centreAngularFrequency;
    float denominator = 1.0f;
    switch (type) {
    case Bell: {
        // At the centre v is 0 and the full band gain remains. One octave away v is 1.5 or -1.5:
        // with Q = 1 the denominator is 1.803, and a +6 dB band has 3.8 dB left.
        const float v = (wc * wc - w * w) / (wc * w);
        const float vSquared = v * v;
        denominator = static_cast<float>(std::sqrt(static_cast<double>(vSquared) * (m_q * m_q) + 1.0));
        break;
    }
    case HighShelf:
    case LowShelf: {
        // r is small on the side the shelf raises or lowers and grows towards the other. Near r =
        // 0 the denominator is 1 and the gain is full; at r = 1 it is 1 / Q.
        const float r = type == HighShelf ? wc / w : w / wc;
        const float q = static_cast<float>(1.0 / m_q);
        const float first = (q * q - 2.0f) * r * r;
        denominator =
            static_cast<float>(std::sqrt(static_cast<double>(first) + std::pow(static_cast<double>(r), 4.0) + 1.0));
        break;
    }
    }
    return std::log(amplitude / denominator + 1.0f) * DecibelsPerNeper;
}

void EqBandPoints::calculateBellCurve(float centreX, float amplitude)
{
    QVector<QPointF> leftHalf;
    bool reachedEdge = true;
    for (float x = centreX; x >= 0.0f; x -= 1.0f) {
        const float gain = calculateGain(x, amplitude, Bell);
        if (std::fabs(gain) < AudibleGain) {
            m_curveBeginOffset = x;
            reachedEdge = false;
            break;
        }
        leftHalf.append(QPointF(x, gain));
    }
    std::reverse(leftHalf.begin(), leftHalf.end());
    m_points = leftHalf;

    mirror();
    // A centre at column 50 with an audible column 0 gives a left half of 0 to 50 and a mirror of
    // 51 to 100; the walk goes on at 101.
    if (reachedEdge && !m_points.isEmpty())
        calculateRightOfPoint(static_cast<float>(m_points.last().x()) + 1.0f, amplitude, Bell);
}

void EqBandPoints::mirror()
{
    const int count = m_points.size();
    if (count == 0)
        return;
    // A bell is symmetric on the logarithmic axis: column xl + k mirrors xl - k.
    const double lastX = m_points.last().x();
    for (int k = 1; k < count && lastX + k < width(); ++k)
        m_points.append(QPointF(lastX + k, m_points.at(count - 1 - k).y()));
}

void EqBandPoints::calculateRightOfPoint(float x0, float amplitude, CurveType type)
{
    for (float x = x0; x <= width(); x += 1.0f) {
        const float gain = calculateGain(x, amplitude, type);
        if (std::fabs(gain) < AudibleGain)
            break;
        m_points.append(QPointF(x, gain));
    }
}

void EqBandPoints::calculateHighShelf(float amplitude)
{
    QVector<QPointF> fromRight;
    // The shelf acts on the right side of the graph, so the walk starts at that edge and the
    // points need reversing into ascending x.
    for (float x = width(); x >= 0.0f; x -= 1.0f) {
        const float gain = calculateGain(x, amplitude, HighShelf);
        if (std::fabs(gain) < AudibleGain) {
            m_curveBeginOffset = x;
            break;
        }
        fromRight.append(QPointF(x, gain));
    }
    std::reverse(fromRight.begin(), fromRight.end());
    m_points = fromRight;
}

} // namespace UserInterface
