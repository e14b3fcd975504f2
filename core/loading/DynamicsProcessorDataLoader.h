#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IDynamicsProcessorData.h"
#include "core/processing/IDynamicsProcessor.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds every dynamics processor of the keyed and multiband blocks to its records. Its
// switch, listen state and processor type are neither stored nor recalled here.
class DynamicsProcessorDataLoader final : public DataLoader<KestruneCore::IDynamicsProcessor, KestruneCore::IDynamicsProcessorData>
{
public:
    DynamicsProcessorDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IDynamicsProcessor, KestruneCore::IDynamicsProcessorData>>& repository,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~DynamicsProcessorDataLoader() override;

    static EntityDataMappings<KestruneCore::IDynamicsProcessor, KestruneCore::IDynamicsProcessorData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
