#pragma once

#include <QtPlugin>

namespace Kestrune::Core {

// What a card listener calls when the hardware the card offers has changed: the slot's
// port is conformed to it.
class IExoHardwareConformer
{
public:
    virtual ~IExoHardwareConformer() = default;
    virtual void conform() const = 0;
};

} // namespace Kestrune::Core

Q_DECLARE_INTERFACE(Kestrune::Core::IExoHardwareConformer, "IExoHardwareConformer")
