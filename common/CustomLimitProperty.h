#pragma once

#include "common/ValuePropertyBase.h"

#include <functional>
#include <utility>

namespace Kestrune::Common {

// A stored value clamped by a function of its owner, which may depend on the owner's
// state (for example a limit that follows a type switch or a resource grant).
template <typename T, typename L, bool Delta>
class CustomLimitProperty : public ValuePropertyBase<T, L, Delta>
{
public:
    using LimitFunction = std::function<T(const T&)>;

    template <typename Owner, typename Signal>
    CustomLimitProperty(Owner* owner, Signal signal, const T& initial, LimitFunction limitFunction)
        : ValuePropertyBase<T, L, Delta>(owner, signal, initial)
        , m_limit(std::move(limitFunction))
    {
    }

    T limit(const T& value) const override { return m_limit ? m_limit(value) : value; }

private:
    LimitFunction m_limit;
};

} // namespace Kestrune::Common
