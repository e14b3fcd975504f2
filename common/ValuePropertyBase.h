#pragma once

#include "common/PropertyBase.h"

#include <type_traits>

namespace Kestrune::Common {

// A property that stores its value. internalSetValue is the one place where such a
// value changes: clamp, compare, store, then notify.
template <typename T, typename L, bool Delta>
class ValuePropertyBase : public PropertyBase<T>
{
public:
    const T& value() const { return m_value; }

    // While off, recalls (DataLoad) leave the value alone; other writes pass.
    bool loadEnabled() const { return m_loadEnabled; }
    void setLoadEnabled(bool enabled) { m_loadEnabled = enabled; }

    void setValue(const T& value, bool force, ValueChangeReason reason) override
    {
        internalSetValue(value, force, reason, std::integral_constant<bool, Delta>());
    }

    virtual T limit(const T& value) const = 0;

    void internalSetValue(const T& value, bool force, ValueChangeReason reason)
    {
        internalSetValue(value, force, reason, std::integral_constant<bool, Delta>());
    }

    void internalSetValue(const T& value, bool force, ValueChangeReason reason, std::true_type)
    {
        if (reason == ValueChangeReason::DataLoad && !m_loadEnabled)
            return;
        const T limited = limit(value);
        if (limited == m_value && !force)
            return;
        const T delta = limited - m_value;
        m_value = limited;
        this->notifyObservers(limited, delta, reason);
    }

    void internalSetValue(const T& value, bool force, ValueChangeReason reason, std::false_type)
    {
        if (reason == ValueChangeReason::DataLoad && !m_loadEnabled)
            return;
        const T limited = limit(value);
        if (limited == m_value && !force)
            return;
        m_value = limited;
        this->notifyObservers(limited, reason);
    }

protected:
    template <typename Owner, typename Signal>
    ValuePropertyBase(Owner* owner, Signal signal, const T& initial)
        : PropertyBase<T>(owner, signal)
        , m_value(initial)
    {
    }

private:
    T m_value;
    bool m_loadEnabled = true;
};

} // namespace Kestrune::Common
