/*
 * Declares the loader that joins output stages to their stored values; the base class does the
 * loading and this class supplies the table of values.
 */
#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IOutputData.h"
#include "core/processing/IOutput.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds the output stage of every channel to its records.
class OutputDataLoader final : public DataLoader<KestruneCore::IOutput, KestruneCore::IOutputData>
{
public:
    // Both managers are only passed on to createEntityDataMappings; this class keeps neither as a
    // member.
    OutputDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IOutput, KestruneCore::IOutputData>>& repository,
          const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
          const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~OutputDataLoader() override;

    // Static because the constructor calls it before its base is built.
    static EntityDataMappings<KestruneCore::IOutput, KestruneCore::IOutputData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
