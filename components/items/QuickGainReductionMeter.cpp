/*
 * Turns the base meter's scale round, so that the bar measures how far the value lies below the
 * maximum instead of above the minimum.
 */
#include "components/items/QuickGainReductionMeter.h"

#include <QtGlobal>

namespace Quorvel {

QuickGainReductionMeter::QuickGainReductionMeter(QQuickItem* parent)
    : QuickMeter(parent)
{
}

float QuickGainReductionMeter::xForMeterValue(float value) const
{
    // With a maximum of 255 and a width of 72 each step is 2 pixels, so 245 lights 20 pixels.
    const float x = (maxValue() - value) * m_widthMultiplier;
    return qBound(0.0f, x, float(width()));
}

float QuickGainReductionMeter::yForMeterValue(float value) const
{
    const float y = float(height() - (maxValue() - value) * m_heightMultiplier);
    return qBound(0.0f, y, float(height()));
}

void QuickGainReductionMeter::updateRange()
{
    const double steps = maxValue() - fullReductionValue;
    m_heightMultiplier = float(height() / steps);
    m_widthMultiplier = float(width() / steps);
}

int QuickGainReductionMeter::minimumMeterValue() const
{
    return 0;
}

} // namespace Quorvel
