#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IDataLoader.h"
#include "core/loading/IEqualiserData.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IPassband.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds a channel's equaliser to its records (only its switch is stored) and, after every
// load, hands its filter pair and then its bands, in band order, to their loaders.
class EqualiserDataLoader final : public DataLoader<KestruneCore::IEqualiser, KestruneCore::IEqualiserData>
{
public:
    EqualiserDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IEqualiser, KestruneCore::IEqualiserData>>& repository,
          const std::shared_ptr<IDataLoader<KestruneCore::IEqualiserBand>>& bandLoader,
          const std::shared_ptr<IDataLoader<KestruneCore::IPassband>>& filterLoader,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~EqualiserDataLoader() override;

    static EntityDataMappings<KestruneCore::IEqualiser, KestruneCore::IEqualiserData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

protected:
    // The children are loaded on every load, not only at the first bind.
    void afterDataLoad(KestruneCore::IEqualiser* equaliser, bool firstBind, const SnapshotLoadContext& context) override;

private:
    std::shared_ptr<IDataLoader<KestruneCore::IEqualiserBand>> m_bandLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IPassband>> m_filterLoader;
};

} // namespace Kestrune::Core
