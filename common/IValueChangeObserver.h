#pragma once

#include "common/ValueChangeReason.h"

namespace Kestrune::Common {

// Observer of one property. Plain properties call the (value, reason) form, delta
// properties only the (value, delta, reason) form.
template <typename T>
class IValueChangeObserver
{
public:
    virtual ~IValueChangeObserver() = default;
    virtual void valueChanged(const T& value, ValueChangeReason reason) = 0;
    virtual void valueChanged(const T& value, const T& delta, ValueChangeReason reason) = 0;
};

} // namespace Kestrune::Common
