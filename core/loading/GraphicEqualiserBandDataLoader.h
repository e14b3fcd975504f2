#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IGraphicEqualiserBandData.h"
#include "core/processing/IGraphicEqualiserBand.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds every band of a graphic equaliser to its records: its gain.
class GraphicEqualiserBandDataLoader final
    : public DataLoader<Kestrune::Core::IGraphicEqualiserBand, KestruneCore::IGraphicEqualiserBandData>
{
public:
    GraphicEqualiserBandDataLoader(
        const std::shared_ptr<KestruneCore::IRepository<Kestrune::Core::IGraphicEqualiserBand,
                                                        KestruneCore::IGraphicEqualiserBandData>>& repository,
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

    // No band gain ramps: the crossfade manager is not used.
    static EntityDataMappings<Kestrune::Core::IGraphicEqualiserBand, KestruneCore::IGraphicEqualiserBandData>
    createEntityDataMappings(const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                             const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
