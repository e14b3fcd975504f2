#pragma once

#include "core/console/ISoloChannel.h"
#include "core/loading/DataLoader.h"
#include "core/loading/EntityDataMappings.h"
#include "core/loading/ISoloChannelData.h"

#include <memory>

namespace KestruneCore {
class IEqualiser;
class IInput;
class IInsert;
class IKeyedDynamics;
class IMultiBandDynamics;
class IOutput;
} // namespace KestruneCore

namespace Kestrune::Core {

class ICrossfadeManager;
class IPanner;

// Binds each solo channel to its session record. Solo settings belong to the session: a
// solo channel is stored in its session record only, takes it back at its first bind and
// is never recalled from a snapshot. Every load then loads the channel's eight blocks.
class SoloChannelDataLoader final : public DataLoader<KestruneCore::ISoloChannel, KestruneCore::ISoloChannelData>
{
public:
    SoloChannelDataLoader(
        const std::shared_ptr<KestruneCore::IRepository<KestruneCore::ISoloChannel, KestruneCore::ISoloChannelData>>& repository,
        const std::shared_ptr<IDataLoader<KestruneCore::IInput>>& inputLoader,
        const std::shared_ptr<IDataLoader<KestruneCore::IOutput>>& outputLoader,
        const std::shared_ptr<IDataLoader<KestruneCore::IEqualiser>>& equaliserLoader,
        const std::shared_ptr<IDataLoader<IPanner>>& pannerLoader,
        const std::shared_ptr<IDataLoader<KestruneCore::IMultiBandDynamics>>& multiBandDynamicsLoader,
        const std::shared_ptr<IDataLoader<KestruneCore::IKeyedDynamics>>& keyedDynamicsLoader,
        const std::shared_ptr<IDataLoader<KestruneCore::IInsert>>& insertLoader,
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);
    ~SoloChannelDataLoader() override;

    // No row ramps: the crossfade manager is not used.
    static EntityDataMappings<KestruneCore::ISoloChannel, KestruneCore::ISoloChannelData> createEntityDataMappings(
        const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
        const std::shared_ptr<ICrossfadeManager>& crossfadeManager);

protected:
    // Input stage, output, equaliser, panner, both inserts, multiband and keyed dynamics,
    // on every load.
    void afterDataLoad(KestruneCore::ISoloChannel* channel, bool firstBind, const SnapshotLoadContext& context) override;

private:
    std::shared_ptr<IDataLoader<KestruneCore::IInput>> m_inputLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IOutput>> m_outputLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IEqualiser>> m_equaliserLoader;
    std::shared_ptr<IDataLoader<IPanner>> m_pannerLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IMultiBandDynamics>> m_multiBandDynamicsLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IKeyedDynamics>> m_keyedDynamicsLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IInsert>> m_insertLoader;
};

} // namespace Kestrune::Core
