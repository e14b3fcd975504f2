/*
 * Supplies a macro list that is always empty.
 */
#include "core/session/MacroListFactory.h"

namespace KestruneCore {

std::vector<IMacro*> MacroListFactory::createMacroList()
{
    return {};
}

} // namespace KestruneCore
