/*
 * Adds up the gains of an equaliser's bands and pass filters column by column and turns the sums
 * into three pixel curves. setEqModel builds one point set per band and two for the filters, and
 * hands them the model's size. When a set has recalculated, its pointsChanged starts
 * m_updateTimer, and the timeout runs updateGraph: sum, add the edge points, simplify, then emit
 * graphChanged. A resize takes the same path, since the setters only pass the size on and the sets
 * answer with pointsChanged.
 */
#include "ui/scene/EqGraphModel.h"

#include "ui/scene/CartesianLogarithmicProjection.h"
#include "ui/scene/EqBandPoints.h"
#include "ui/scene/EqPassFilterPoints.h"
#include "ui/scene/EqUtil.h"
#include "ui/strip/EqualiserBands.h"
#include "ui/strip/Passband.h"

#include <QTimer>

#include <cmath>

namespace UserInterface {

namespace {

// Points closer than 0.1 pixel to the line through their neighbours are dropped.
constexpr double kMinimumSquaredDistance = 0.01;

// Whether the middle point of three lies far enough from the line through the outer two.
bool keepsMiddle(const QPointF& first, const QPointF& middle, const QPointF& last)
{
    // Splits the vector from middle to first into a part along the outer line and a rest e at
    // right angles to it; comparing squares saves the root. For (0, 0), (1, 0.05), (2, 0) the rest
    // is 0.05 long, 0.0025 < 0.01, and the middle goes.
    const double ax = first.x() - middle.x();
    const double ay = first.y() - middle.y();
    const double bx = last.x() - first.x();
    const double by = last.y() - first.y();
    const double lengthSquared = bx * bx + by * by;
    // Outer points that coincide span no line, and the division below would be by zero.
    if (lengthSquared == 0.0)
        return false;
    const double t = (ax * bx + ay * by) / lengthSquared;
    const double ex = ax - t * bx;
    const double ey = ay - t * by;
    return ex * ex + ey * ey >= kMinimumSquaredDistance;
}

void addEdgePoints(QVector<QPointF>& curve, float width, float height)
{
    // An empty curve becomes a flat line at mid-height, the row of 0 dB on the symmetric -22 to
    // +22 dB axis.
    if (curve.isEmpty()) {
        curve << QPointF(0, height / 2) << QPointF(width, height / 2);
        return;
    }
    if (curve.first().x() != 0.0)
        curve.prepend(QPointF(0, curve.first().y()));
    if (curve.last().x() != static_cast<double>(width))
        curve.append(QPointF(width, curve.last().y()));
}

} // namespace

EqGraphModel::EqGraphModel(QObject* parent)
    : QObject(parent)
    , m_updateTimer(new QTimer(this))
{
    m_updateTimer->setInterval(UpdateIntervalMs);
    connect(m_updateTimer, &QTimer::timeout, this, &EqGraphModel::updateGraph);
}

Equaliser* EqGraphModel::eqModel() const
{
    return m_eqModel;
}

void EqGraphModel::setEqModel(Equaliser* equaliser)
{
    if (!equaliser || equaliser == m_eqModel)
        return;
    m_eqModel = equaliser;

    qDeleteAll(m_bandPoints);
    m_bandPoints.clear();
    qDeleteAll(m_passFilterPoints);
    m_passFilterPoints.clear();
    // These two point to sets just deleted through the list, so they must be reset with it.
    m_highPassPoints = nullptr;
    m_lowPassPoints = nullptr;

    if (EqualiserBands* bands = equaliser->bands()) {
        for (int index = 0; index < bands->rowCount(); ++index) {
            auto* points = new EqBandPoints(bands->at(index), this);
            addPointSet(points);
            m_bandPoints.append(points);
        }
    }
    m_highPassPoints = new EqPassFilterPoints(equaliser->passband(), EqPassFilterPoints::HighPassFilter, this);
    addPointSet(m_highPassPoints);
    m_passFilterPoints.append(m_highPassPoints);
    m_lowPassPoints = new EqPassFilterPoints(equaliser->passband(), EqPassFilterPoints::LowPassFilter, this);
    addPointSet(m_lowPassPoints);
    m_passFilterPoints.append(m_lowPassPoints);

    emit eqModelChanged();
    // The new sets start their own timers only when the size is not zero, so the update is
    // requested here as well.
    scheduleUpdateGraph();
}

void EqGraphModel::addPointSet(EqGraphPoints* points)
{
    points->setWidth(m_width);
    points->setHeight(m_height);
    connect(points, &EqGraphPoints::pointsChanged, this, &EqGraphModel::scheduleUpdateGraph);
}

float EqGraphModel::width() const
{
    return m_width;
}

void EqGraphModel::setWidth(float width)
{
    if (m_width == width)
        return;
    m_width = width;
    emit widthChanged();
    passSizeToPointSets();
}

float EqGraphModel::height() const
{
    return m_height;
}

void EqGraphModel::setHeight(float height)
{
    if (m_height == height)
        return;
    m_height = height;
    emit heightChanged();
    passSizeToPointSets();
}

void EqGraphModel::passSizeToPointSets()
{
    for (EqGraphPoints* points : m_bandPoints) {
        // Both setters share one timer in the set, so a resize costs one calculation. The points
        // are in dB and do not change with a non-zero height, but their pointsChanged makes the
        // model compute the rows again.
        points->setHeight(m_height);
        points->setWidth(m_width);
    }
    for (EqGraphPoints* points : m_passFilterPoints) {
        points->setHeight(m_height);
        points->setWidth(m_width);
    }
}

const QList<EqBandPoints*>& EqGraphModel::bandPoints() const
{
    return m_bandPoints;
}

const QList<EqPassFilterPoints*>& EqGraphModel::passFilterPoints() const
{
    return m_passFilterPoints;
}

EqPassFilterPoints* EqGraphModel::highPassPoints() const
{
    return m_highPassPoints;
}

EqPassFilterPoints* EqGraphModel::lowPassPoints() const
{
    return m_lowPassPoints;
}

const QVector<QPointF>& EqGraphModel::totalCurve() const
{
    return m_totalCurve;
}

const QVector<QPointF>& EqGraphModel::passFilterCurve() const
{
    return m_passFilterCurve;
}

const QVector<QPointF>& EqGraphModel::activePassFilterCurve() const
{
    return m_activePassFilterCurve;
}

bool EqGraphModel::updateScheduled() const
{
    return m_updateTimer->isActive();
}

float EqGraphModel::yCoordinateForGain(float gain, float graphHeight, float maximum, float minimum) const
{
    return EqUtil::yCoordinateForGain(gain, graphHeight, maximum, minimum);
}

float EqGraphModel::gainForYCoordinate(float y, float graphHeight, float maximum, float minimum) const
{
    return EqUtil::gainForYCoordinate(y, graphHeight, maximum, minimum);
}

float EqGraphModel::xCoordinateForFrequency(float frequency, float graphWidth, float maximum, float minimum) const
{
    return CartesianLogarithmicProjection::xForLogValue(frequency, graphWidth, maximum, minimum);
}

float EqGraphModel::frequencyForXCoordinate(float x, float graphWidth, float maximum, float minimum) const
{
    return CartesianLogarithmicProjection::logValueForX(x, graphWidth, maximum, minimum);
}

void EqGraphModel::scheduleUpdateGraph()
{
    // A running timer is left alone; restarting it would let a steady stream of changes put the
    // update off for ever.
    if (!m_updateTimer->isActive())
        m_updateTimer->start();
}

void EqGraphModel::updateGraph()
{
    // The timer repeats until stopped. Stopping it first lets a change made by a receiver of
    // graphChanged start it again.
    m_updateTimer->stop();
    updateTotalCalculation();
    // The edge points go in before the simplification, which keeps the first and last point of a
    // curve.
    ensureCurveHasStartAndEndPoints();
    m_totalCurve = simplifyCurve(m_totalCurve);
    m_passFilterCurve = simplifyCurve(m_passFilterCurve);
    m_activePassFilterCurve = simplifyCurve(m_activePassFilterCurve);
    emit graphChanged();
}

void EqGraphModel::updateTotalCalculation()
{
    m_totalCurve.clear();
    m_passFilterCurve.clear();
    m_activePassFilterCurve.clear();
    // A graph without a finite width has no columns to sum.
    if (!(m_width > 0.0f) || !std::isfinite(m_width))
        return;
    // Only a size to reserve: a width of 100.5 gives 100 here, while the loop visits columns 0 to
    // 100.
    const int columns = static_cast<int>(m_width);
    m_totalCurve.reserve(columns);
    m_passFilterCurve.reserve(columns);
    m_activePassFilterCurve.reserve(columns);

    const Passband* passband = m_eqModel ? m_eqModel->passband() : nullptr;
    const bool highPassOn = passband && passband->highPassFilterEnabled();
    const bool lowPassOn = passband && passband->lowPassFilterEnabled();

    for (int x = 0; static_cast<float>(x) < m_width; ++x) {
        float bands = 0.0f;
        for (const EqBandPoints* points : qAsConst(m_bandPoints))
            bands += points->valueAtX(x);
        const float highPass = m_highPassPoints ? m_highPassPoints->valueAtX(x) : 0.0f;
        const float lowPass = m_lowPassPoints ? m_lowPassPoints->valueAtX(x) : 0.0f;

        // valueAtX returns exactly 0 where a set has no point, so untouched columns are skipped. A
        // filter that is off still counts in this test: with the high-pass at -6 dB but switched
        // off, and no band gain, the column gets a point at 0 dB.
        if (bands != 0.0f || highPass + lowPass != 0.0f) {
            float total = bands;
            if (highPassOn)
                total += highPass;
            if (lowPassOn)
                total += lowPass;
            m_totalCurve.append(QPointF(x, EqUtil::yCoordinateForGain(total, m_height, maxGain, minGain)));
        }
        if (highPass + lowPass != 0.0f)
            m_passFilterCurve.append(
                QPointF(x, EqUtil::yCoordinateForGain(highPass + lowPass, m_height, maxGain, minGain)));
        float active = 0.0f;
        if (highPassOn)
            active += highPass;
        if (lowPassOn)
            active += lowPass;
        if (active != 0.0f)
            m_activePassFilterCurve.append(QPointF(x, EqUtil::yCoordinateForGain(active, m_height, maxGain, minGain)));
    }
}

void EqGraphModel::ensureCurveHasStartAndEndPoints()
{
    addEdgePoints(m_totalCurve, m_width, m_height);
    addEdgePoints(m_passFilterCurve, m_width, m_height);
    addEdgePoints(m_activePassFilterCurve, m_width, m_height);
}

QVector<QPointF> EqGraphModel::simplifyCurve(const QVector<QPointF>& curve)
{
    QVector<QPointF> current = curve;
    for (;;) {
        const int count = current.size();
        if (count < 5)
            return current;
        QVector<QPointF> simplified;
        simplified.reserve(count);
        bool dropped = false;
        int i = 0;
        // A pass tests only every second point against its neighbours in the current list, and
        // passes repeat until nothing is dropped. Nine points on a straight line become five, then
        // three, too few for another pass.
        for (; i < count - 2; i += 2) {
            simplified.append(current.at(i));
            if (keepsMiddle(current.at(i), current.at(i + 1), current.at(i + 2)))
                simplified.append(current.at(i + 1));
            else
                dropped = true;
        }
        // One point is left when count is odd, two when it is even; the last one is never dropped.
        for (; i < count; ++i)
            simplified.append(current.at(i));
        if (!dropped)
            return simplified;
        current = simplified;
    }
}

} // namespace UserInterface
