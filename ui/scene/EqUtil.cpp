#include "ui/scene/EqUtil.h"

#include <algorithm>
#include <cmath>

namespace EqUtil {

namespace {
// How far beyond the top and bottom a curve may run.
constexpr float kOvershoot = 3.0f;
} // namespace

float yCoordinateForGain(float gain, float height, float maxGain, float minGain)
{
    const float y = height - (gain - minGain) * height / (maxGain - minGain);
    if (std::isnan(y))
        return -kOvershoot;
    return std::min(std::max(y, -kOvershoot), height + kOvershoot);
}

float gainForYCoordinate(float y, float height, float maxGain, float minGain)
{
    if (height <= 0.0f)
        return 0.0f;
    return (maxGain - minGain) * ((height - y) / height) + minGain;
}

} // namespace EqUtil
