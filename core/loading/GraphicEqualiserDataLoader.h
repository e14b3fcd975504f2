#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IGraphicEqualiserData.h"
#include "core/processing/IGraphicEqualiser.h"

#include <memory>

namespace KestruneCore {
class IGangManager;
}

namespace Kestrune::Core {

class ICrossfadeManager;
class IGraphicEqualiserBand;

// Binds every graphic equaliser to its records: gang id, output trim and switch. The gang
// id comes only from the session record at the first bind; every recall writes the live
// one into the recalled record. After each load the equaliser is put back into its gang
// and its bands are loaded.
class GraphicEqualiserDataLoader final
    : public DataLoader<KestruneCore::IGraphicEqualiser, KestruneCore::IGraphicEqualiserData>
{
public:
    GraphicEqualiserDataLoader(
        const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IGraphicEqualiser,
                                                        KestruneCore::IGraphicEqualiserData>>& repository,
        const std::shared_ptr<IDataLoader<IGraphicEqualiserBand>>& bandLoader,
        const std::shared_ptr<KestruneCore::IGangManager>& gangManager,
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~GraphicEqualiserDataLoader() override;

    // No equaliser value ramps: the crossfade manager is not used.
    static EntityDataMappings<KestruneCore::IGraphicEqualiser, KestruneCore::IGraphicEqualiserData>
    createEntityDataMappings(const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                             const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

protected:
    // Joins the gang of the equaliser's gang id unless it is already in that gang, then
    // loads every band that does not hold its loads back; on every load.
    void afterDataLoad(KestruneCore::IGraphicEqualiser* equaliser, bool firstBind,
                       const SnapshotLoadContext& context) override;

private:
    std::shared_ptr<IDataLoader<IGraphicEqualiserBand>> m_bandLoader;
    std::shared_ptr<KestruneCore::IGangManager> m_gangManager;
};

} // namespace Kestrune::Core
