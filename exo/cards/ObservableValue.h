#pragma once

#include <functional>
#include <utility>

namespace Quorvel::EXO {

// A value that runs its change callback when a setter gives it a different value. The
// callback points at the owner, so the value is never copied along with it.
template<typename T>
class ObservableValue
{
public:
    ObservableValue(T initial, std::function<void()> onChange)
        : m_value(std::move(initial))
        , m_onChange(std::move(onChange))
    {
    }
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;

    const T& get() const { return m_value; }

    void set(const T& value)
    {
        if (value == m_value)
            return;
        m_value = value;
        if (m_onChange)
            m_onChange();
    }

    // Stores without running the callback.
    void setSilently(const T& value) { m_value = value; }

private:
    T m_value;
    std::function<void()> m_onChange;
};

} // namespace Quorvel::EXO
