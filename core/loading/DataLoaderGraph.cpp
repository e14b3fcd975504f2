/*
 * Builds the console's data loaders from the given repositories, wires them into one set of shared
 * objects and hands that set to the snapshot loader used for recalls. Control runs bottom up: a
 * loader that needs others takes them from the graph being filled, so leaf loaders come first,
 * then the blocks that use them, then the channels. Each record loader except the solo one is
 * offered to the observer callback the moment it is made. The snapshot loader is created later
 * from the same pointers, so recalls go through the very instances that were registered.
 */
#include "core/loading/DataLoaderGraph.h"

#include "core/io/ISocketRegistry.h"
#include "core/loading/AutomixerDataLoader.h"
#include "core/loading/BusChannelDataLoader.h"
#include "core/loading/ChannelBusSendDataLoader.h"
#include "core/loading/ControlGroupChannelDataLoader.h"
#include "core/loading/DynamicsProcessorDataLoader.h"
#include "core/loading/EffectDataLoader.h"
#include "core/loading/EqualiserBandDataLoader.h"
#include "core/loading/EqualiserDataLoader.h"
#include "core/loading/GraphicEqualiserBandDataLoader.h"
#include "core/loading/GraphicEqualiserDataLoader.h"
#include "core/loading/InputChannelDataLoader.h"
#include "core/loading/InputDataLoader.h"
#include "core/loading/InsertDataLoader.h"
#include "core/loading/KeyedDynamicsDataLoader.h"
#include "core/loading/MatrixBusSendDataLoader.h"
#include "core/loading/MatrixInputDataLoader.h"
#include "core/loading/MultiBandDynamicsDataLoader.h"
#include "core/loading/OutputDataLoader.h"
#include "core/loading/PanDataLoader.h"
#include "core/loading/PassbandDataLoader.h"
#include "core/loading/ReceiverSocketDataLoader.h"
#include "core/loading/SenderSocketDataLoader.h"
#include "core/loading/SoloChannelDataLoader.h"
#include "core/loading/ValvoraDataLoader.h"
#include "core/session/SnapshotDataLoader.h"

namespace Kestrune::Core {

// Statement order is dependency order. A loader read from the graph before its own assignment is
// still a null shared_ptr, and that compiles, so a new loader belongs below everything it takes.
// The callback sees the loaders in the same order, children before the loaders that hold them:
// band, passband, then equaliser. Repositories are passed on as they come, without a null check.
DataLoaderGraph DataLoaderGraph::build(const DataLoaderRepositories& repositories,
                                       const std::shared_ptr<KestruneCore::IScopeManager>& scopeManager,
                                       const std::shared_ptr<ICrossfadeManager>& crossfadeManager,
                                       const std::shared_ptr<KestruneCore::IGangManager>& gangManager,
                                       IControlGroupChannelMemberResolver* memberResolver,
                                       const std::shared_ptr<ISocketRegistry>& socketRegistry,
                                       const RegisterLoadObserver& registerLoadObserver)
{
    // Made as the loader it is, handed out as the loader of its kind and, when it follows
    // recalls, registered as a load observer.
    const auto make = [&](auto loader, bool observesRecalls = true) {
        // An empty callback is allowed and means that nothing is registered; calling an empty
        // std::function would throw std::bad_function_call. The flag is tested at run time, so the
        // call is compiled for every type given to make, the solo loader's included: each such
        // type must convert to ISnapshotLoadObserver.
        if (observesRecalls && registerLoadObserver)
            registerLoadObserver(loader);
        // Still the concrete type: the conversion to the member's interface pointer happens in the
        // assignment, after registration.
        return loader;
    };
    // Aliases of the parameters, valid for this call only; they add no owner.
    const auto& scopes = scopeManager;
    const auto& crossfades = crossfadeManager;

    DataLoaderGraph graph;
    graph.inputLoader = make(std::make_shared<InputDataLoader>(repositories.inputs, scopes, crossfades));
    graph.equaliserBandLoader =
        make(std::make_shared<EqualiserBandDataLoader>(repositories.equaliserBands, scopes, crossfades));
    graph.passbandLoader = make(std::make_shared<PassbandDataLoader>(repositories.passbands, scopes, crossfades));
    graph.equaliserLoader = make(std::make_shared<EqualiserDataLoader>(
        repositories.equalisers, graph.equaliserBandLoader, graph.passbandLoader, scopes, crossfades));
    graph.panLoader = make(std::make_shared<PanDataLoader>(repositories.panners, scopes, crossfades));
    graph.dynamicsProcessorLoader =
        make(std::make_shared<DynamicsProcessorDataLoader>(repositories.dynamicsProcessors, scopes, crossfades));
    // Both dynamics blocks take the processor and passband loaders, so neither block can move
    // above those two.
    graph.multiBandDynamicsLoader = make(std::make_shared<MultiBandDynamicsDataLoader>(
        repositories.multiBandDynamics, graph.dynamicsProcessorLoader, graph.passbandLoader, scopes, crossfades));
    graph.keyedDynamicsLoader = make(std::make_shared<KeyedDynamicsDataLoader>(
        repositories.keyedDynamics, graph.dynamicsProcessorLoader, graph.passbandLoader, scopes, crossfades));
    graph.valvoraLoader = make(std::make_shared<ValvoraDataLoader>(repositories.valvoras, scopes, crossfades));
    graph.insertLoader = make(std::make_shared<InsertDataLoader>(repositories.inserts, scopes, crossfades));
    graph.outputLoader = make(std::make_shared<OutputDataLoader>(repositories.outputs, scopes, crossfades));
    // Has to stay between the pan loader, which it takes, and the input and bus channel loaders,
    // which take it.
    graph.channelBusSendLoader = make(
        std::make_shared<ChannelBusSendDataLoader>(repositories.channelBusSends, graph.panLoader, scopes, crossfades));
    // This loader and the bus channel loader take the same nine child loaders; the solo loader
    // takes seven of them, without the valvora and bus send loaders. The gang manager goes to
    // these two channel loaders and the graphic equaliser loader only.
    graph.inputChannelLoader = make(std::make_shared<InputChannelDataLoader>(
        repositories.inputChannels, graph.inputLoader, graph.valvoraLoader, graph.outputLoader, graph.equaliserLoader,
        graph.panLoader, graph.channelBusSendLoader, graph.multiBandDynamicsLoader, graph.keyedDynamicsLoader,
        graph.insertLoader, gangManager, scopes, crossfades));
    graph.busChannelLoader = make(std::make_shared<BusChannelDataLoader>(
        repositories.busChannels, graph.inputLoader, graph.valvoraLoader, graph.outputLoader, graph.equaliserLoader,
        graph.panLoader, graph.channelBusSendLoader, graph.multiBandDynamicsLoader, graph.keyedDynamicsLoader,
        graph.insertLoader, gangManager, scopes, crossfades));
    // The resolver is a raw pointer that nothing here keeps alive, so its object has to exist for
    // as long as this loader may use it.
    graph.controlGroupChannelLoader = make(std::make_shared<ControlGroupChannelDataLoader>(
        repositories.controlGroupChannels, scopes, crossfades, memberResolver));
    // Solo settings belong to the session: the session loader alone drives this loader.
    graph.soloChannelLoader = make(
        std::make_shared<SoloChannelDataLoader>(repositories.soloChannels, graph.inputLoader, graph.outputLoader,
                                                graph.equaliserLoader, graph.panLoader, graph.multiBandDynamicsLoader,
                                                graph.keyedDynamicsLoader, graph.insertLoader, scopes, crossfades),
        false);
    graph.effectLoader = make(std::make_shared<EffectDataLoader>(repositories.effects, scopes, crossfades));
    graph.matrixBusSendLoader =
        make(std::make_shared<MatrixBusSendDataLoader>(repositories.matrixBusSends, scopes, crossfades));
    // Bypasses make, so the callback never sees it. Its one argument is the matrix bus send
    // loader, which must be assigned by now.
    graph.matrixInputLoader = std::make_shared<MatrixInputDataLoader>(graph.matrixBusSendLoader);
    graph.graphicEqualiserBandLoader =
        make(std::make_shared<GraphicEqualiserBandDataLoader>(repositories.graphicEqualiserBands, scopes, crossfades));
    graph.graphicEqualiserLoader = make(std::make_shared<GraphicEqualiserDataLoader>(
        repositories.graphicEqualisers, graph.graphicEqualiserBandLoader, gangManager, scopes, crossfades));
    graph.senderSocketLoader =
        make(std::make_shared<SenderSocketDataLoader>(repositories.senderSockets, scopes, crossfades));
    graph.receiverSocketLoader = make(
        std::make_shared<ReceiverSocketDataLoader>(repositories.receiverSockets, scopes, crossfades, socketRegistry));
    graph.automixerLoader = make(std::make_shared<AutomixerDataLoader>(repositories.automixers, scopes, crossfades));
    // Copies of the returned graph share the same loaders, because the members are shared
    // pointers.
    return graph;
}

// Needs a graph filled by build(): on a default-constructed one every loader passed on is null.
// Each call makes a new snapshot loader around the same loaders.
std::shared_ptr<KestruneCore::SnapshotDataLoader> DataLoaderGraph::createSnapshotDataLoader(
    KestruneCore::ISoloController* soloController, const std::shared_ptr<ISocketRegistry>& socketRegistry) const
{
    // Of the graph's 24 loaders 23 go in; the solo channel loader is the one left out.
    return std::make_shared<KestruneCore::SnapshotDataLoader>(
        inputChannelLoader, busChannelLoader, controlGroupChannelLoader, inputLoader, valvoraLoader, insertLoader,
        outputLoader, equaliserLoader, equaliserBandLoader, passbandLoader, panLoader, channelBusSendLoader,
        multiBandDynamicsLoader, keyedDynamicsLoader, dynamicsProcessorLoader, graphicEqualiserLoader,
        graphicEqualiserBandLoader, matrixInputLoader, matrixBusSendLoader, effectLoader, receiverSocketLoader,
        senderSocketLoader, automixerLoader, soloController, socketRegistry);
}

} // namespace Kestrune::Core
