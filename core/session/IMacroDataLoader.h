#pragma once

#include <memory>
#include <vector>

namespace KestruneCore {
class IMacroData;
}

namespace Kestrune::Core {

// Reads the placed macros of the session being loaded.
class IMacroDataLoader
{
public:
    virtual ~IMacroDataLoader() = default;

    // In stored order (by model index).
    virtual std::vector<std::weak_ptr<KestruneCore::IMacroData>> loadAllMacros() = 0;
};

} // namespace Kestrune::Core
