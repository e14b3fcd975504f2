#pragma once

#include "common/ClampToRange.h"
#include "common/NoLimits.h"
#include "common/ValuePropertyBase.h"

#include <type_traits>

namespace Kestrune::Common {

// A stored value whose limits come from its policy: NoLimits or a struct of
// Kestrune::Core::Limits with static Min and Max.
template <typename T, typename L, bool Delta>
class LimitedProperty : public ValuePropertyBase<T, L, Delta>
{
public:
    template <typename Owner, typename Signal>
    LimitedProperty(Owner* owner, Signal signal, const T& initial)
        : ValuePropertyBase<T, L, Delta>(owner, signal, initial)
    {
    }

    T limit(const T& value) const override
    {
        if constexpr (std::is_same_v<L, NoLimits>)
            return value;
        else
            return clampToRange<T>(value, static_cast<T>(L::Min), static_cast<T>(L::Max));
    }
};

} // namespace Kestrune::Common
