#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IEqualiserBandData.h"
#include "core/processing/IEqualiserBand.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds each band of a channel equaliser to its records: the ten band parameters and the
// name, recalled whole or kept whole by the band's recall flag.
class EqualiserBandDataLoader final : public DataLoader<KestruneCore::IEqualiserBand, Kestrune::Core::IEqualiserBandData>
{
public:
    EqualiserBandDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IEqualiserBand, Kestrune::Core::IEqualiserBandData>>& repository,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~EqualiserBandDataLoader() override;

    static EntityDataMappings<KestruneCore::IEqualiserBand, Kestrune::Core::IEqualiserBandData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
