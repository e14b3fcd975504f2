#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IPassbandData.h"
#include "core/processing/IPassband.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds every filter pair (of an equaliser, a multiband crossover or a keyed key filter) to
// its records: low-pass before high-pass, each frequency before its switch.
class PassbandDataLoader final : public DataLoader<KestruneCore::IPassband, KestruneCore::IPassbandData>
{
public:
    PassbandDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IPassband, KestruneCore::IPassbandData>>& repository,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~PassbandDataLoader() override;

    static EntityDataMappings<KestruneCore::IPassband, KestruneCore::IPassbandData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
