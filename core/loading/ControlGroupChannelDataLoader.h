#pragma once

#include "core/console/IControlGroupChannel.h"
#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IControlGroupChannelData.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;
class IControlGroupChannelMemberResolver;

// Binds every control group to its records and recalls it, the fader gain through a
// crossfade. The stored member words are only staged by a recall; after the load they
// are turned back into live members through the member resolver.
class ControlGroupChannelDataLoader final
    : public DataLoader<KestruneCore::IControlGroupChannel, KestruneCore::IControlGroupChannelData>
{
public:
    // The resolver (the session) is neither owned nor released.
    ControlGroupChannelDataLoader(
        const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IControlGroupChannel,
                                                        KestruneCore::IControlGroupChannelData>>& repository,
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager, IControlGroupChannelMemberResolver* memberResolver);
    ~ControlGroupChannelDataLoader() override;

    static EntityDataMappings<KestruneCore::IControlGroupChannel, KestruneCore::IControlGroupChannelData>
    createEntityDataMappings(const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                             const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

protected:
    // Resolves the staged members when the member predicate allows it, and always at the
    // first bind, whose forced copy staged the session's list.
    void afterDataLoad(KestruneCore::IControlGroupChannel* group, bool firstBind,
                       const SnapshotLoadContext& context) override;

private:
    IControlGroupChannelMemberResolver* const m_memberResolver;
    std::shared_ptr<KestruneCore::IScopeManager> m_scopeManager;
};

} // namespace Kestrune::Core
