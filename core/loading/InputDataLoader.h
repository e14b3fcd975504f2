#pragma once

#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IInputData.h"
#include "core/processing/IInput.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds the input stage of a channel to its records. Every value has a predicate of its
// own: trim and polarity follow the trim flag, delay switch and time the delay flag, width
// and balance the balance-and-width flag; gain tracking is never recalled.
class InputDataLoader final : public DataLoader<KestruneCore::IInput, KestruneCore::IInputData>
{
public:
    InputDataLoader(const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IInput, KestruneCore::IInputData>>& repository,
                    const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                    const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~InputDataLoader() override;

    static EntityDataMappings<KestruneCore::IInput, KestruneCore::IInputData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
