#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IAutomixerData.h"
#include "core/processing/IAutomixer.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds the console's automixer to its records: the floors and switches of both mixers,
// recalled or kept together.
class AutomixerDataLoader final : public DataLoader<Kestrune::Core::IAutomixer, Kestrune::Core::IAutomixerData>
{
public:
    AutomixerDataLoader(
        const std::shared_ptr<KestruneCore::IRepository<Kestrune::Core::IAutomixer, Kestrune::Core::IAutomixerData>>& repository,
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

    // The floors are set at once: the crossfade manager is not used.
    static EntityDataMappings<Kestrune::Core::IAutomixer, Kestrune::Core::IAutomixerData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
