/*
 * Declares the loader for input channels, which combines a DataLoader for the channel's own values
 * with a set of loaders for the blocks inside it. The base works from the mapping table made by
 * createEntityDataMappings, and control comes back to this class through afterDataLoad once the
 * channel's values are loaded.
 */
#pragma once

#include "core/loading/ChannelBlockLoaders.h"
#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/IInputChannelData.h"
#include "core/console/IInputChannel.h"

#include <memory>

namespace KestruneCore {
class IGangManager;
}

namespace Kestrune::Core {

// A declaration is enough here, because the header only names the type inside shared_ptr
// parameters.
class ICrossfadeManager;

// Binds every input channel to its records and recalls it, the fader gain through a
// crossfade; after every load it joins the channel's gang and loads all its blocks.
class InputChannelDataLoader final : public DataLoader<KestruneCore::IInputChannel, KestruneCore::IInputChannelData>
{
public:
    // The nine loaders and the gang manager go into m_blockLoaders and the repository to the base.
    // The scope and crossfade managers are used only to build the mapping table.
    InputChannelDataLoader(
        const std::shared_ptr<KestruneCore::IRepository<KestruneCore::IInputChannel, KestruneCore::IInputChannelData>>& repository,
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
    ~InputChannelDataLoader() override;

    // Static because the constructor calls it for the base's argument, when m_blockLoaders does
    // not exist yet; it may work only from its parameters.
    static EntityDataMappings<KestruneCore::IInputChannel, KestruneCore::IInputChannelData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

protected:
    // Runs on every load, not only at the first bind.
    void afterDataLoad(KestruneCore::IInputChannel* channel, bool firstBind, const SnapshotLoadContext& context) override;

private:
    ChannelBlockLoaders m_blockLoaders;
};

} // namespace Kestrune::Core
