#pragma once

#include <vector>

namespace KestruneCore {

class IMacro;

// Gives a new session its macro list.
class IMacroListFactory
{
public:
    virtual ~IMacroListFactory() = default;

    // Empty: macros are placed from the stored records when a session loads.
    virtual std::vector<IMacro*> createMacroList() = 0;
};

} // namespace KestruneCore
