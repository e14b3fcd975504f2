/*
 * Declares the factory that implements IMacroListFactory for macro lists.
 */
#pragma once

#include "core/session/IMacroListFactory.h"

namespace KestruneCore {

class MacroListFactory : public IMacroListFactory
{
public:
    std::vector<IMacro*> createMacroList() override;
};

} // namespace KestruneCore
