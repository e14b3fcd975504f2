#pragma once

#include "core/loading/ChannelBlockLoaders.h"
#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IBusChannelData.h"
#include "core/console/IBusChannel.h"

#include <memory>

namespace KestruneCore {
class IGangManager;
}

namespace Kestrune::Core {

class ICrossfadeManager;

// Binds every aux and group bus, the master and the matrix channels to their records and
// recalls them, the fader gain through a crossfade; after every load it joins the
// channel's gang and loads all its blocks. The master and matrix channels keep reporting
// their fixed bus mode whatever a record holds.
class BusChannelDataLoader final : public DataLoader<KestruneCore::IBusChannel, KestruneCore::IBusChannelData>
{
public:
    BusChannelDataLoader(
        const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IBusChannel, KestruneCore::IBusChannelData>>& repository,
        const std::shared_ptr<IDataLoader<KestruneCore::IInput>>& inputLoader,
        const std::shared_ptr<IDataLoader<KestruneCore::IValvora>>& valvoraLoader,
        const std::shared_ptr<IDataLoader<KestruneCore::IOutput>>& outputLoader,
        const std::shared_ptr<IDataLoader<KestruneCore::IEqualiser>>& equaliserLoader,
        const std::shared_ptr<IDataLoader<IPanner>>& pannerLoader,
        const std::shared_ptr<IDataLoader<KestruneCore::IChannelBusSend>>& busSendLoader,
        const std::shared_ptr<IDataLoader<KestruneCore::IMultiBandDynamics>>& multiBandDynamicsLoader,
        const std::shared_ptr<IDataLoader<KestruneCore::IKeyedDynamics>>& keyedDynamicsLoader,
        const std::shared_ptr<IDataLoader<KestruneCore::IInsert>>& insertLoader,
        const std::shared_ptr<KestruneCore::IGangManager>& gangManager,
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~BusChannelDataLoader() override;

    static EntityDataMappings<KestruneCore::IBusChannel, KestruneCore::IBusChannelData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

protected:
    // Runs on every load, not only at the first bind.
    void afterDataLoad(KestruneCore::IBusChannel* channel, bool firstBind, const SnapshotLoadContext& context) override;

private:
    ChannelBlockLoaders m_blockLoaders;
};

} // namespace Kestrune::Core
