#pragma once

#include <memory>
#include <vector>

namespace KestruneCore {

class IMacroData;

// The placed macros of the open session file.
class IMacroRepository
{
public:
    virtual ~IMacroRepository() = default;

    // A negative model index places the record after every stored one. Empty when the
    // record cannot be made.
    virtual std::weak_ptr<IMacroData> createMacroData(int macroIndex, int modelIndex) = 0;
    // Deletes the records of that macro index; false when the deletion was refused.
    virtual bool deleteMacro(int macroIndex) = 0;
    // In stored order (by model index).
    virtual std::vector<std::weak_ptr<IMacroData>> loadAllMacros() = 0;
};

} // namespace KestruneCore
