#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IDataLoader.h"
#include "core/loading/IKeyedDynamicsData.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IPassband.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds a channel's keyed dynamics block to its records and, after every load, hands its
// processor and then its key filter to their loaders. The key input is not stored here.
class KeyedDynamicsDataLoader final : public DataLoader<KestruneCore::IKeyedDynamics, KestruneCore::IKeyedDynamicsData>
{
public:
    KeyedDynamicsDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IKeyedDynamics, KestruneCore::IKeyedDynamicsData>>& repository,
          const std::shared_ptr<IDataLoader<KestruneCore::IDynamicsProcessor>>& processorLoader,
          const std::shared_ptr<IDataLoader<KestruneCore::IPassband>>& filterLoader,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~KeyedDynamicsDataLoader() override;

    static EntityDataMappings<KestruneCore::IKeyedDynamics, KestruneCore::IKeyedDynamicsData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

protected:
    // The children are loaded on every load, not only at the first bind.
    void afterDataLoad(KestruneCore::IKeyedDynamics* dynamics, bool firstBind, const SnapshotLoadContext& context) override;

private:
    std::shared_ptr<IDataLoader<KestruneCore::IDynamicsProcessor>> m_processorLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IPassband>> m_filterLoader;
};

} // namespace Kestrune::Core
