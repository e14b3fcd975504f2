#pragma once

namespace KestruneCore {

// The stored on/off state of a channel equaliser.
class IEqualiserData
{
public:
    virtual ~IEqualiserData() = default;

    virtual unsigned long long id() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
};

} // namespace KestruneCore
