#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IDataLoader.h"
#include "core/loading/IMultiBandDynamicsData.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IPassband.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds a channel's multiband dynamics block to its records and, after every load, hands
// its three band processors and then its crossover filter to their loaders. The mode is
// recalled first, so the processors already have the new mode's processor type when
// their values arrive.
class MultiBandDynamicsDataLoader final : public DataLoader<KestruneCore::IMultiBandDynamics, KestruneCore::IMultiBandDynamicsData>
{
public:
    MultiBandDynamicsDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IMultiBandDynamics, KestruneCore::IMultiBandDynamicsData>>& repository,
          const std::shared_ptr<IDataLoader<KestruneCore::IDynamicsProcessor>>& processorLoader,
          const std::shared_ptr<IDataLoader<KestruneCore::IPassband>>& filterLoader,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~MultiBandDynamicsDataLoader() override;

    static EntityDataMappings<KestruneCore::IMultiBandDynamics, KestruneCore::IMultiBandDynamicsData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

protected:
    // The children are loaded on every load, not only at the first bind.
    void afterDataLoad(KestruneCore::IMultiBandDynamics* dynamics, bool firstBind, const SnapshotLoadContext& context) override;

private:
    std::shared_ptr<IDataLoader<KestruneCore::IDynamicsProcessor>> m_processorLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IPassband>> m_filterLoader;
};

} // namespace Kestrune::Core
