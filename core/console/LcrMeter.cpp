/*
 * Adds a center meter to the left and right pair, which the stereo base class keeps.
 */
#include "core/console/LcrMeter.h"

namespace KestruneCore {

LcrMeter::LcrMeter(std::shared_ptr<IMeter> left, std::shared_ptr<IMeter> right, std::shared_ptr<IMeter> center)
    : StereoMeterBase<ILcrMeter>(std::move(left), std::move(right))
    , m_center(std::move(center))
{
}

std::shared_ptr<IMeter> LcrMeter::centerMeter() const
{
    return m_center;
}

} // namespace KestruneCore
