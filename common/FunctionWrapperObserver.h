#pragma once

#include "common/IValueChangeObserver.h"

#include <functional>

namespace Kestrune::Common {

// Calls a stored callable with the new value; reason and delta are dropped. An empty
// callable throws std::bad_function_call when notified.
template <typename T>
class FunctionWrapperObserver final : public IValueChangeObserver<T>
{
public:
    using Function = std::function<void(const T&)>;

    explicit FunctionWrapperObserver(Function function)
        : m_function(std::move(function))
    {
    }

    void valueChanged(const T& value, ValueChangeReason) override { m_function(value); }
    void valueChanged(const T& value, const T&, ValueChangeReason) override { m_function(value); }

private:
    Function m_function;
};

} // namespace Kestrune::Common
