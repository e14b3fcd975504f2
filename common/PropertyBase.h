#pragma once

#include "common/IValueChangeObserver.h"
#include "common/MemberFunctionWrapperObserver.h"
#include "common/ValueChangeReason.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Kestrune::Common {

// Root of every observable value of the model: the ordered, owned observer list.
// The owner's change-signal observer is always the first entry.
template <typename T>
class PropertyBase
{
public:
    using Observer = IValueChangeObserver<T>;
    using ObserverList = std::vector<std::unique_ptr<Observer>>;

    virtual ~PropertyBase() = default;

    PropertyBase(const PropertyBase&) = delete;
    PropertyBase& operator=(const PropertyBase&) = delete;

    virtual void setValue(const T& value, bool force, ValueChangeReason reason) = 0;

    void addObserver(std::unique_ptr<Observer> observer)
    {
        if (observer)
            m_observers.push_back(std::move(observer));
    }

    const ObserverList& observers() const { return m_observers; }

    // Also used by owners that re-announce a value without writing it (Refresh).
    // Observers added while a notification runs are told from the next one on, so
    // the list may grow under our feet without invalidating anything.
    void notifyObservers(const T& value, ValueChangeReason reason)
    {
        const std::size_t count = m_observers.size();
        for (std::size_t i = 0; i < count; ++i)
            m_observers[i]->valueChanged(value, reason);
    }

    void notifyObservers(const T& value, const T& delta, ValueChangeReason reason)
    {
        const std::size_t count = m_observers.size();
        for (std::size_t i = 0; i < count; ++i)
            m_observers[i]->valueChanged(value, delta, reason);
    }

protected:
    template <typename Owner, typename Signal>
    PropertyBase(Owner* owner, Signal signal)
    {
        m_observers.push_back(std::make_unique<MemberFunctionWrapperObserver<T, Owner, Signal>>(owner, signal));
    }

private:
    ObserverList m_observers;
};

} // namespace Kestrune::Common
