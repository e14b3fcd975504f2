#pragma once

namespace Kestrune::Common {

// Why a value changed; travels with every write and every notification so that
// observers (storage, gangs) can tell live edits from copies, gangs and recalls.
enum class ValueChangeReason : int
{
    Direct = 0,
    Copy = 1,
    Refresh = 2,
    Gang = 3,
    Defaults = 4,
    DataLoad = 5,
};

} // namespace Kestrune::Common
