/*
 * Regroups two stereo meters by side and reports the higher of the two resulting pairs. The pairs
 * are children of this object and are built from the sides of the meters passed in.
 */
#include "ui/strip/CombinedMeter.h"

#include <algorithm>

namespace UserInterface {

CombinedMeter::CombinedMeter(StereoMeter* first, StereoMeter* second, QObject* parent)
    : IMeter(parent)
    , m_leftPair(new StereoMeter(first->leftMeter(), second->leftMeter(), this))
    , m_rightPair(new StereoMeter(first->rightMeter(), second->rightMeter(), this))
{
    // value() and peak() depend on both pairs, so a change in either counts as a change here.
    connect(m_leftPair, &IMeter::meterStateChanged, this, &IMeter::meterStateChanged);
    connect(m_rightPair, &IMeter::meterStateChanged, this, &IMeter::meterStateChanged);
}

StereoMeter* CombinedMeter::leftPair() const
{
    return m_leftPair;
}

StereoMeter* CombinedMeter::rightPair() const
{
    return m_rightPair;
}

int CombinedMeter::value() const
{
    // Pairs at 40 and 55 give 55.
    return std::max(m_leftPair->value(), m_rightPair->value());
}

int CombinedMeter::peak() const
{
    return std::max(m_leftPair->peak(), m_rightPair->peak());
}

void CombinedMeter::setTarget(std::weak_ptr<KestruneCore::IMeter>)
{
}

void CombinedMeter::refreshMeterInternal()
{
    m_leftPair->refreshMeterInternal();
    m_rightPair->refreshMeterInternal();
}

} // namespace UserInterface
