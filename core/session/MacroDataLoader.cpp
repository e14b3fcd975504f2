/*
 * Forwards the request for all macro records to the repository; without a repository the result is
 * an empty list.
 */
#include "core/session/MacroDataLoader.h"

#include "core/session/IMacroRepository.h"

namespace Kestrune::Core {

MacroDataLoader::MacroDataLoader(KestruneCore::IMacroRepository* repository)
    : m_repository(repository)
{
}

std::vector<std::weak_ptr<KestruneCore::IMacroData>> MacroDataLoader::loadAllMacros()
{
    if (!m_repository)
        return {};
    return m_repository->loadAllMacros();
}

} // namespace Kestrune::Core
