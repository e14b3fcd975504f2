/*
 * Adds a centre leg to the stereo meter by taking the larger of the centre reading and the base
 * class result.
 */
#include "ui/strip/LcrMeter.h"

#include <algorithm>

namespace UserInterface {

LcrMeter::LcrMeter(IMeter* left, IMeter* right, IMeter* center, QObject* parent)
    : StereoMeter(left, right, parent)
    , m_center(center)
{
    // A change on the centre leg alone must also make this meter report a change.
    connect(m_center, &IMeter::meterStateChanged, this, &IMeter::meterStateChanged);
}

int LcrMeter::value() const
{
    // A centre of 40 against 55 from the base gives 55.
    return std::max(m_center->value(), StereoMeter::value());
}

int LcrMeter::peak() const
{
    return std::max(m_center->peak(), StereoMeter::peak());
}

void LcrMeter::refreshMeterInternal()
{
    m_center->refreshMeterInternal();
    StereoMeter::refreshMeterInternal();
}

IMeter* LcrMeter::centerMeter() const
{
    return m_center;
}

} // namespace UserInterface
