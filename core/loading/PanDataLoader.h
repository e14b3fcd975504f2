/*
 * Declares the loader that joins panners to their stored values; it supplies the table of values
 * and leaves the loading to its base class.
 */
#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IPanData.h"
#include "core/processing/IPanner.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds every panner, a channel's own and those of its bus sends, to its records.
class PanDataLoader final : public DataLoader<Kestrune::Core::IPanner, KestruneCore::IPanData>
{
public:
    // The scope manager ends up in the mapping table, not in a member of this class.
    PanDataLoader(const std::shared_ptr<KestruneCore::IRepository<Kestrune::Core::IPanner, KestruneCore::IPanData>>& repository,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~PanDataLoader() override;

    // Needs no loader object, which lets the constructor call it while preparing the base class
    // argument.
    static EntityDataMappings<Kestrune::Core::IPanner, KestruneCore::IPanData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
