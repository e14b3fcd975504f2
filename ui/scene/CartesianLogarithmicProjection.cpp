/*
 * Converts between pixels and values on a logarithmic axis: logarithmicInterval gives the step per
 * pixel, one method multiplies by it and the other divides, so each undoes the other.
 */
#include "ui/scene/CartesianLogarithmicProjection.h"

#include <cmath>

CartesianLogarithmicProjection::CartesianLogarithmicProjection(QObject* parent)
    : QObject(parent)
{
}

float CartesianLogarithmicProjection::logarithmicInterval(float viewWidth, float maxValue, float minValue)
{
    if (maxValue == 0.0f || minValue == 0.0f)
        return 0.0f;
    return std::log(maxValue / minValue) / viewWidth;
}

float CartesianLogarithmicProjection::logValueForX(float x, float viewWidth, float maxValue, float minValue)
{
    const float interval = logarithmicInterval(viewWidth, maxValue, minValue);
    // With bounds 20 and 20000 over 300 pixels the interval is about 0.023, so x = 100 gives 20 *
    // exp(2.303) = 200.
    return std::exp(interval * x) * minValue;
}

float CartesianLogarithmicProjection::xForLogValue(float value, float viewWidth, float maxValue, float minValue)
{
    // Without both bounds there is no scale; a pixel position must stay a number.
    if (maxValue == 0.0f || minValue == 0.0f)
        return 0.0f;
    const float logValue = std::log(value / minValue);
    return logValue / logarithmicInterval(viewWidth, maxValue, minValue);
}
