#pragma once

#include "common/IValueChangeObserver.h"

#include <type_traits>

namespace Kestrune::Common {

// Calls a member function of the owner (usually its Qt change signal). The member may
// take the value, the value and the delta, or nothing; the reason is always dropped.
template <typename T, typename Owner, typename MemberFunction>
class MemberFunctionWrapperObserver final : public IValueChangeObserver<T>
{
    static constexpr bool TakesValue = std::is_invocable_v<MemberFunction, Owner*, const T&>;
    static constexpr bool TakesValueAndDelta = std::is_invocable_v<MemberFunction, Owner*, const T&, const T&>;
    static constexpr bool TakesNothing = std::is_invocable_v<MemberFunction, Owner*>;
    static_assert(TakesValue || TakesValueAndDelta || TakesNothing,
                  "the member function must take (value), (value, delta) or nothing");

public:
    MemberFunctionWrapperObserver(Owner* owner, MemberFunction function)
        : m_owner(owner)
        , m_function(function)
    {
    }

    void valueChanged(const T& value, ValueChangeReason) override
    {
        if constexpr (TakesValue)
            (m_owner->*m_function)(value);
        else if constexpr (TakesNothing)
            (m_owner->*m_function)();
    }

    void valueChanged(const T& value, const T& delta, ValueChangeReason) override
    {
        if constexpr (TakesValueAndDelta)
            (m_owner->*m_function)(value, delta);
        else if constexpr (TakesValue)
            (m_owner->*m_function)(value);
        else
            (m_owner->*m_function)();
    }

private:
    Owner* m_owner;
    MemberFunction m_function;
};

} // namespace Kestrune::Common
