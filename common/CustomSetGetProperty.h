#pragma once

#include "common/PropertyBase.h"

#include <atomic>
#include <memory>

namespace Kestrune::Common {

// A property that keeps no value: it reads and writes its owner through an accessor.
// Limited is true for the gain properties, whose owner reports the change it applied
// and which carry the crossfade and load flags shared with the crossfade ramp.
template <typename T, typename L, bool Delta, bool Limited>
class CustomSetGetProperty;

template <typename T, typename L, bool Delta>
class CustomSetGetProperty<T, L, Delta, false> : public PropertyBase<T>
{
public:
    class IPropertyAccess
    {
    public:
        virtual ~IPropertyAccess() = default;
        // True when the owner's value changed.
        virtual bool set(const T& value) = 0;
        virtual T get() const = 0;
    };

    template <typename Owner>
    class PropertyAccess final : public IPropertyAccess
    {
    public:
        using Setter = bool (Owner::*)(const T&);
        using Getter = T (Owner::*)() const;

        PropertyAccess(Owner* owner, Setter setter, Getter getter)
            : m_owner(owner)
            , m_setter(setter)
            , m_getter(getter)
        {
        }

        bool set(const T& value) override { return (m_owner->*m_setter)(value); }
        T get() const override { return (m_owner->*m_getter)(); }

    private:
        Owner* m_owner;
        Setter m_setter;
        Getter m_getter;
    };

    template <typename Owner, typename Signal, typename AccessOwner>
    CustomSetGetProperty(Owner* owner, Signal signal, bool (AccessOwner::*setter)(const T&),
                         T (AccessOwner::*getter)() const)
        : PropertyBase<T>(owner, signal)
        , m_access(std::make_unique<PropertyAccess<AccessOwner>>(owner, setter, getter))
    {
    }

    IPropertyAccess& accessor() const { return *m_access; }
    T value() const { return m_access->get(); }

    // A reset to defaults always reaches the owner's setter, which decides whether
    // anything changed; so does a forced load (the live record's values at an object's
    // first bind), because an owner that holds a recall's values back until its end
    // answers the value it shows, not the one it holds back; other writes of the current
    // value stop here.
    void setValue(const T& value, bool force, ValueChangeReason reason) override
    {
        const T old = m_access->get();
        const bool reachOwner = reason == ValueChangeReason::Defaults
                                || (force && reason == ValueChangeReason::DataLoad) || !(old == value);
        const bool changed = reachOwner ? m_access->set(value) : false;
        if (!changed && !force)
            return;
        const T current = m_access->get();
        if constexpr (Delta)
            this->notifyObservers(current, current - old, reason);
        else
            this->notifyObservers(current, reason);
    }

private:
    std::unique_ptr<IPropertyAccess> m_access;
};

template <typename T, typename L, bool Delta>
class CustomSetGetProperty<T, L, Delta, true> : public PropertyBase<T>
{
    static_assert(Delta, "owner-clamped gain properties always report their delta");

public:
    class IPropertyAccess
    {
    public:
        virtual ~IPropertyAccess() = default;
        // Each returns the change the owner applied after its clamp (0: nothing changed).
        virtual T set(const T& value) = 0;
        virtual T setByGangDelta(const T& delta) = 0;
        virtual T get() const = 0;
    };

    template <typename Owner>
    class PropertyAccess final : public IPropertyAccess
    {
    public:
        using Setter = T (Owner::*)(const T&);
        using Getter = T (Owner::*)() const;

        PropertyAccess(Owner* owner, Setter setter, Setter gangDeltaSetter, Getter getter)
            : m_owner(owner)
            , m_setter(setter)
            , m_gangDeltaSetter(gangDeltaSetter)
            , m_getter(getter)
        {
        }

        T set(const T& value) override { return (m_owner->*m_setter)(value); }
        T setByGangDelta(const T& delta) override { return (m_owner->*m_gangDeltaSetter)(delta); }
        T get() const override { return (m_owner->*m_getter)(); }

    private:
        Owner* m_owner;
        Setter m_setter;
        Setter m_gangDeltaSetter;
        Getter m_getter;
    };

    template <typename Owner, typename Signal, typename AccessOwner>
    CustomSetGetProperty(Owner* owner, Signal signal, T (AccessOwner::*setter)(const T&),
                         T (AccessOwner::*gangDeltaSetter)(const T&), T (AccessOwner::*getter)() const)
        : PropertyBase<T>(owner, signal)
        , m_access(std::make_unique<PropertyAccess<AccessOwner>>(owner, setter, gangDeltaSetter, getter))
    {
    }

    IPropertyAccess& accessor() const { return *m_access; }
    T value() const { return m_access->get(); }

    // The crossfade ramp stores and exchanges this flag from its own thread; every
    // write through setValue clears it, which ends a running ramp at its next step.
    std::atomic<bool>& crossfadeRunning() { return m_crossfadeRunning; }

    bool loadEnabled() const { return m_loadEnabled.load(); }
    void setLoadEnabled(bool enabled) { m_loadEnabled.store(enabled); }

    void setValue(const T& value, bool force, ValueChangeReason reason) override
    {
        m_crossfadeRunning.store(false);
        if (reason == ValueChangeReason::DataLoad && !m_loadEnabled.load())
            return;
        const T delta = m_access->set(value);
        if (delta == T() && !force)
            return;
        this->notifyObservers(m_access->get(), delta, reason);
    }

private:
    std::unique_ptr<IPropertyAccess> m_access;
    std::atomic<bool> m_crossfadeRunning{false};
    std::atomic<bool> m_loadEnabled{true};
};

} // namespace Kestrune::Common
