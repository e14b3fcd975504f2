#pragma once

namespace Kestrune {

// Tolerance comparison of single-precision values: two gains or trims closer than a
// thousandth of a dB are the same setting. A difference of exactly the tolerance, or a
// NaN on either side, is neither equal nor different.
class FloatCompare
{
public:
    static constexpr float Tolerance = 0.001f;

    static bool AreEqual(float a, float b);
    static bool AreDifferent(float a, float b);
};

} // namespace Kestrune
