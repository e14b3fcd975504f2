/*
 * Holds what the curves of a graph share: the size, the points and a timer that gathers changes
 * into one calculation. A new width updates m_octaveInterval through widthChanged before the
 * calculation is scheduled. An override of calculateBandPoints calls this version to stop the
 * timer, then sets m_points and m_curveBeginOffset together, since valueAtX uses both.
 */
#include "ui/scene/EqGraphPoints.h"

#include "ui/scene/CartesianLogarithmicProjection.h"

#include <QDebug>
#include <QTimer>

#include <cmath>

namespace UserInterface {

EqGraphPoints::EqGraphPoints(QObject* parent)
    : QObject(parent)
    , m_calculationTimer(new QTimer(this))
{
    m_calculationTimer->setInterval(CalculationIntervalMs);
    connect(this, &EqGraphPoints::widthChanged, this, &EqGraphPoints::updateOctaveInterval);
    // Queued, so that the calculation runs on a later pass of the event loop.
    connect(m_calculationTimer, &QTimer::timeout, this, &EqGraphPoints::calculateBandPoints, Qt::QueuedConnection);
}

float EqGraphPoints::width() const
{
    return m_width;
}

void EqGraphPoints::setWidth(float width)
{
    if (m_width == width)
        return;
    m_width = width;
    emit widthChanged();
    scheduleCalculateBandPoints();
}

float EqGraphPoints::height() const
{
    return m_height;
}

void EqGraphPoints::setHeight(float height)
{
    if (m_height == height)
        return;
    m_height = height;
    emit heightChanged();
    scheduleCalculateBandPoints();
}

float EqGraphPoints::octaveInterval() const
{
    return m_octaveInterval;
}

float EqGraphPoints::curveBeginOffset() const
{
    return m_curveBeginOffset;
}

int EqGraphPoints::size() const
{
    return m_points.size();
}

const QVector<QPointF>& EqGraphPoints::points() const
{
    return m_points;
}

QPointF EqGraphPoints::at(int i) const
{
    if (i < 0 || i >= m_points.size()) {
        qWarning() << Q_FUNC_INFO << "Index out of range" << i << "size" << m_points.size();
        return QPointF(0, 0);
    }
    return m_points.at(i);
}

float EqGraphPoints::valueAtX(int x) const
{
    if (m_curveBeginOffset > static_cast<float>(x))
        return 0.0f;
    // With an offset of 10.4 and three points, column 11 gives 0.6 and reads point 0, column 13
    // reads point 2, and column 14 gives 3.6, which is past the end.
    const float distance = static_cast<float>(x) - m_curveBeginOffset;
    if (distance >= static_cast<float>(m_points.size()))
        return 0.0f;
    return static_cast<float>(m_points.at(static_cast<int>(distance)).y());
}

bool EqGraphPoints::calculationScheduled() const
{
    return m_calculationTimer->isActive();
}

void EqGraphPoints::scheduleCalculateBandPoints()
{
    if (!m_calculationTimer->isActive())
        m_calculationTimer->start();
}

void EqGraphPoints::calculateBandPoints()
{
    // The timer is not single-shot, so without this call it would fire again every 5 ms.
    m_calculationTimer->stop();
}

float EqGraphPoints::frequencyAtX(float x) const
{
    // Column 0 is 8 Hz; with an interval of 0.01, column 100 is 8 * e, about 21.7 Hz.
    return minFrequency * std::exp(m_octaveInterval * x);
}

bool EqGraphPoints::hasDrawableWidth() const
{
    return m_width > 0.0f && std::isfinite(m_width);
}

void EqGraphPoints::updateOctaveInterval()
{
    // A width of zero or less gives an interval of 0, which maps every column to 8 Hz.
    m_octaveInterval =
        m_width <= 0.0f ? 0.0f : CartesianLogarithmicProjection::logarithmicInterval(m_width, maxFrequency, minFrequency);
}

} // namespace UserInterface
