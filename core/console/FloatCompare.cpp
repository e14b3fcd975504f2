/*
 * Compares the absolute difference strictly both ways: 1.0 and 1.0005 are equal, 1.0 and 1.002
 * different.
 */
#include "core/console/FloatCompare.h"

#include <cmath>

namespace Kestrune {

bool FloatCompare::AreEqual(float a, float b)
{
    return std::fabs(a - b) < Tolerance;
}

bool FloatCompare::AreDifferent(float a, float b)
{
    return std::fabs(a - b) > Tolerance;
}

} // namespace Kestrune
