#pragma once

namespace Kestrune::Common {

// Limit policy: the property keeps no value; the owner's setter and getter do.
struct OnlyCustomSetGet
{
};

} // namespace Kestrune::Common
