#pragma once

#include "core/console/IMatrixBusSend.h"
#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IMatrixBusSendData.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds every send of a matrix input to its records: its gain, then its switch.
class MatrixBusSendDataLoader final : public DataLoader<KestruneCore::IMatrixBusSend, KestruneCore::IMatrixBusSendData>
{
public:
    MatrixBusSendDataLoader(
        const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IMatrixBusSend, KestruneCore::IMatrixBusSendData>>&
            repository,
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

    // No matrix value ramps: the crossfade manager is not used.
    static EntityDataMappings<KestruneCore::IMatrixBusSend, KestruneCore::IMatrixBusSendData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
