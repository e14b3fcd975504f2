#pragma once

#include "core/loading/DataLoaderRepositories.h"
#include "core/loading/IDataLoader.h"
#include "core/loading/IMatrixInputDataLoader.h"

#include <functional>
#include <memory>

namespace KestruneCore {
class IGangManager;
class IScopeManager;
class ISoloController;
class SnapshotDataLoader;
} // namespace KestruneCore

namespace Kestrune::Core {

class ICrossfadeManager;
class IControlGroupChannelMemberResolver;
class ISnapshotLoadObserver;
class ISocketRegistry;

// Every data loader of the console, built once: one loader per kind of stored object and
// the matrix input loader. Child loaders are shared, never built twice: one filter loader
// serves the equaliser and both dynamics blocks, one dynamics processor loader both
// dynamics blocks, one pan loader the channels and the bus sends, and the input, bus and
// solo channel loaders hold the same block loaders.
struct DataLoaderGraph
{
    using RegisterLoadObserver = std::function<void(const std::shared_ptr<ISnapshotLoadObserver>&)>;

    // Builds the loaders and hands every one that follows recalls to registerLoadObserver:
    // all but the solo channel loader (solo channels belong to the session) and the matrix
    // input loader (it has no records of its own). The member resolver (the session) is
    // neither owned nor released.
    static DataLoaderGraph build(const DataLoaderRepositories& repositories,
                                 const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                 const std::shared_ptr<ICrossfadeManager>& crossfadeManager,
                                 const std::shared_ptr<KestruneCore::IGangManager>& gangManager,
                                 IControlGroupChannelMemberResolver* memberResolver,
                                 const std::shared_ptr<ISocketRegistry>& socketRegistry,
                                 const RegisterLoadObserver& registerLoadObserver);

    // The recall walk over these loaders. The socket registry is the one the receiver
    // socket loader was built with.
    std::shared_ptr<KestruneCore::SnapshotDataLoader> createSnapshotDataLoader(
        KestruneCore::ISoloController* soloController, const std::shared_ptr<ISocketRegistry>& socketRegistry) const;

    std::shared_ptr<IDataLoader<KestruneCore::IInput>> inputLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IEqualiserBand>> equaliserBandLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IPassband>> passbandLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IEqualiser>> equaliserLoader;
    std::shared_ptr<IDataLoader<IPanner>> panLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IDynamicsProcessor>> dynamicsProcessorLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IMultiBandDynamics>> multiBandDynamicsLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IKeyedDynamics>> keyedDynamicsLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IValvora>> valvoraLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IInsert>> insertLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IOutput>> outputLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IChannelBusSend>> channelBusSendLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IInputChannel>> inputChannelLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IBusChannel>> busChannelLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IControlGroupChannel>> controlGroupChannelLoader;
    std::shared_ptr<IDataLoader<KestruneCore::ISoloChannel>> soloChannelLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IEffect>> effectLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IMatrixBusSend>> matrixBusSendLoader;
    std::shared_ptr<IMatrixInputDataLoader> matrixInputLoader;
    std::shared_ptr<IDataLoader<IGraphicEqualiserBand>> graphicEqualiserBandLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IGraphicEqualiser>> graphicEqualiserLoader;
    std::shared_ptr<IDataLoader<KestruneCore::ISenderSocket>> senderSocketLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IReceiverSocket>> receiverSocketLoader;
    std::shared_ptr<IDataLoader<IAutomixer>> automixerLoader;
};

} // namespace Kestrune::Core
