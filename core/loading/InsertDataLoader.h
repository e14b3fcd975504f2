/*
 * Declares the loader for insert points. It adds only a mapping table to DataLoader and has no
 * step of its own after a load.
 */
#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IInsertData.h"
#include "core/processing/IInsert.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds every insert point of a channel to its records.
class InsertDataLoader final : public DataLoader<KestruneCore::IInsert, KestruneCore::IInsertData>
{
public:
    InsertDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IInsert, KestruneCore::IInsertData>>& repository,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~InsertDataLoader() override;

    // Static, since the constructor needs the table to initialise the base class, before the
    // object itself is complete.
    static EntityDataMappings<KestruneCore::IInsert, KestruneCore::IInsertData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
