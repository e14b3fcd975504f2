#pragma once

#include "common/PropertyBase.h"

#include <atomic>
#include <type_traits>

namespace Kestrune::Common {

// A property that stores its value. internalSetValue is the one place where such a
// value changes: clamp, compare, store, then notify.
// Other threads read what the writer stores: the scene and the plug-in bridge read the values
// that a recall worker or a session load writes, the change notices reaching them queued. A
// value that fits a lock-free atomic is therefore kept in one; relaxed order suffices, since the
// queued notices order everything else.
template <typename T, typename L, bool Delta>
class ValuePropertyBase : public PropertyBase<T>
{
public:
    T value() const { return load(); }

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
        const T old = load();
        if (limited == old && !force)
            return;
        const T delta = limited - old;
        store(limited);
        this->notifyObservers(limited, delta, reason);
    }

    void internalSetValue(const T& value, bool force, ValueChangeReason reason, std::false_type)
    {
        if (reason == ValueChangeReason::DataLoad && !m_loadEnabled)
            return;
        const T limited = limit(value);
        if (limited == load() && !force)
            return;
        store(limited);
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
    static constexpr bool StoredAtomically = [] {
        if constexpr (std::is_trivially_copyable_v<T>)
            return std::atomic<T>::is_always_lock_free;
        else
            return false;
    }();

    T load() const
    {
        if constexpr (StoredAtomically)
            return m_value.load(std::memory_order_relaxed);
        else
            return m_value;
    }

    void store(const T& value)
    {
        if constexpr (StoredAtomically)
            m_value.store(value, std::memory_order_relaxed);
        else
            m_value = value;
    }

    std::conditional_t<StoredAtomically, std::atomic<T>, T> m_value;
    bool m_loadEnabled = true;
};

} // namespace Kestrune::Common
