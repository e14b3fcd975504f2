#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IValvoraData.h"
#include "core/processing/IValvora.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds a channel's tube block to its records. Drive and bias come before the switch, so a
// block that a recall switches on already has its recalled settings.
class ValvoraDataLoader final : public DataLoader<KestruneCore::IValvora, KestruneCore::IValvoraData>
{
public:
    ValvoraDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IValvora, KestruneCore::IValvoraData>>& repository,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~ValvoraDataLoader() override;

    static EntityDataMappings<KestruneCore::IValvora, KestruneCore::IValvoraData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
