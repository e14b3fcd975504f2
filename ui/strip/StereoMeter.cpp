/*
 * Combines two meters into one by taking the higher reading, and relays changes from either side.
 * Both meters must be non-null and outlive this one.
 */
#include "ui/strip/StereoMeter.h"

#include <algorithm>

namespace UserInterface {

StereoMeter::StereoMeter(IMeter* left, IMeter* right, QObject* parent)
    : IMeter(parent)
    , m_left(left)
    , m_right(right)
{
    connect(m_left, &IMeter::meterStateChanged, this, &IMeter::meterStateChanged);
    connect(m_right, &IMeter::meterStateChanged, this, &IMeter::meterStateChanged);
}

int StereoMeter::value() const
{
    return std::max(m_left->value(), m_right->value());
}

// Taken separately from value(), so the two may come from different sides: left 10 with peak 50
// and right 30 with peak 40 give 30 and 50.
int StereoMeter::peak() const
{
    return std::max(m_left->peak(), m_right->peak());
}

void StereoMeter::setTarget(std::weak_ptr<KestruneCore::IMeter>)
{
}

void StereoMeter::refreshMeterInternal()
{
    m_left->refreshMeterInternal();
    m_right->refreshMeterInternal();
}

IMeter* StereoMeter::leftMeter() const
{
    return m_left;
}

IMeter* StereoMeter::rightMeter() const
{
    return m_right;
}

} // namespace UserInterface
