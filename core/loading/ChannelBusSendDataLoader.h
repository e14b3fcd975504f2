#pragma once

#include "core/console/IChannelBusSend.h"
#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IChannelBusSendData.h"

#include <memory>

namespace Kestrune::Core {

class ICrossfadeManager;
class IPanner;

// Binds every bus send of an input or bus channel to its records: the switches of both
// bus modes, the aux gain and the send position; after every load the send's panner goes
// to the pan loader. The record's pan-link flag is left as the store holds it.
class ChannelBusSendDataLoader final : public DataLoader<KestruneCore::IChannelBusSend, KestruneCore::IChannelBusSendData>
{
public:
    ChannelBusSendDataLoader(
        const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IChannelBusSend, KestruneCore::IChannelBusSendData>>&
            repository,
        const std::shared_ptr<IDataLoader<IPanner>>& panLoader,
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~ChannelBusSendDataLoader() override;

    // No value of a send ramps: the crossfade manager is not used.
    static EntityDataMappings<KestruneCore::IChannelBusSend, KestruneCore::IChannelBusSendData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

protected:
    void afterDataLoad(KestruneCore::IChannelBusSend* send, bool firstBind, const SnapshotLoadContext& context) override;

private:
    std::shared_ptr<IDataLoader<IPanner>> m_panLoader;
};

} // namespace Kestrune::Core
