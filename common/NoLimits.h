#pragma once

namespace Kestrune::Common {

// Limit policy: the value is taken as written.
struct NoLimits
{
};

} // namespace Kestrune::Common
