#pragma once

#include <type_traits>

namespace Kestrune::Common {

// The one clamp of the model. A NaN (from a plug-in or a damaged session record)
// lands on the lower bound; a bare std::min/std::max chain would turn it into the
// upper one, or keep it, depending on argument order. Infinities clamp normally.
template <typename T>
constexpr T clampToRange(const T& value, const T& minimum, const T& maximum)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (value != value)
            return minimum;
    }
    if (value > maximum)
        return maximum;
    if (value < minimum)
        return minimum;
    return value;
}

} // namespace Kestrune::Common
