#pragma once

namespace Kestrune::Common {

// Limit policy: the owner supplies the clamp function.
struct CustomLimits
{
};

} // namespace Kestrune::Common
