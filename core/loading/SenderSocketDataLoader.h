#pragma once

#include "core/io/ISenderSocket.h"
#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/ISenderSocketData.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds every sender socket to its records: its seven preamp values, recalled or kept
// together.
class SenderSocketDataLoader final : public DataLoader<KestruneCore::ISenderSocket, KestruneCore::ISenderSocketData>
{
public:
    SenderSocketDataLoader(
        const std::shared_ptr<KestruneCore::IRepository<KestruneCore::ISenderSocket, KestruneCore::ISenderSocketData>>& repository,
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

    // No socket value crossfades: the crossfade manager is not used.
    static EntityDataMappings<KestruneCore::ISenderSocket, KestruneCore::ISenderSocketData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
};

} // namespace Kestrune::Core
