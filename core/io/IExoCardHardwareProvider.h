#pragma once

#include "core/io/HardwareDevice.h"

#include <memory>
#include <vector>

namespace Kestrune {
namespace Core {

// Whatever knows the hardware behind an expansion slot hands out its inventory here.
class IExoCardHardwareProvider
{
public:
    virtual ~IExoCardHardwareProvider() = default;

    virtual const std::vector<std::shared_ptr<HardwareDevice>>& hardware() const = 0;
};

} // namespace Core
} // namespace Kestrune
