/*
 * Declares a macro loader over a repository held by plain pointer, which it does not own and which
 * may be null.
 */
#pragma once

#include "core/session/IMacroDataLoader.h"

namespace KestruneCore {
class IMacroRepository;
}

namespace Kestrune::Core {

class MacroDataLoader : public IMacroDataLoader
{
public:
    explicit MacroDataLoader(KestruneCore::IMacroRepository* repository);

    std::vector<std::weak_ptr<KestruneCore::IMacroData>> loadAllMacros() override;

private:
    KestruneCore::IMacroRepository* m_repository;
};

} // namespace Kestrune::Core
