/*
 * Carries the shared pointers to the repositories from which the loaders are built, one for each
 * pair of a live object's type and its record's type. It is plain data without behaviour:
 * DataLoaderGraph::build reads each member once and gives it to the loader of that kind. Forward
 * declarations are enough here, because the types appear only as template arguments behind a
 * shared_ptr.
 */
#pragma once

#include "core/loading/IRepository.h"

#include <memory>

namespace Kestrune::Core {
// Two namespaces with almost the same name are in play, Kestrune::Core and KestruneCore. A class
// declared in the wrong one becomes a separate incomplete type, and a repository that names it is
// no longer the type its loader takes.
class IAutomixer;
class IAutomixerData;
class IEqualiserBandData;
class IGraphicEqualiserBand;
class IPanner;
} // namespace Kestrune::Core

namespace KestruneCore {
class IBusChannel;
class IBusChannelData;
class IChannelBusSend;
class IChannelBusSendData;
class IControlGroupChannel;
class IControlGroupChannelData;
class IDynamicsProcessor;
class IDynamicsProcessorData;
class IEffect;
class IEffectData;
class IEqualiser;
class IEqualiserBand;
class IEqualiserData;
class IGraphicEqualiser;
class IGraphicEqualiserBandData;
class IGraphicEqualiserData;
class IInput;
class IInputChannel;
class IInputChannelData;
class IInputData;
class IInsert;
class IInsertData;
class IKeyedDynamics;
class IKeyedDynamicsData;
class IMatrixBusSend;
class IMatrixBusSendData;
class IMultiBandDynamics;
class IMultiBandDynamicsData;
class IOutput;
class IOutputData;
class IPanData;
class IPassband;
class IPassbandData;
class IReceiverSocket;
class IReceiverSocketData;
class ISenderSocket;
class ISenderSocketData;
class ISoloChannel;
class ISoloChannelData;
class IValvora;
class IValvoraData;
} // namespace KestruneCore

namespace Kestrune::Core {

// The per-snapshot stores of every kind of object that a data loader binds, as the
// composition root hands them to the loader graph.
struct DataLoaderRepositories
{
    // Object type first, record type second; swapping them names an unrelated repository type.
    template <typename Entity, typename EntityData>
    using Repository = std::shared_ptr<KestruneCore::IRepository<Entity, EntityData>>;

    // In a default-constructed struct each of these pointers is null, and build does not check
    // them.
    Repository<KestruneCore::IInput, KestruneCore::IInputData> inputs;
    Repository<KestruneCore::IInputChannel, KestruneCore::IInputChannelData> inputChannels;
    Repository<KestruneCore::IBusChannel, KestruneCore::IBusChannelData> busChannels;
    Repository<KestruneCore::IControlGroupChannel, KestruneCore::IControlGroupChannelData> controlGroupChannels;
    Repository<KestruneCore::ISoloChannel, KestruneCore::ISoloChannelData> soloChannels;
    Repository<KestruneCore::IEffect, KestruneCore::IEffectData> effects;
    Repository<KestruneCore::IEqualiser, KestruneCore::IEqualiserData> equalisers;
    // A mixed pair: the object type is from KestruneCore, the record type from this namespace.
    Repository<KestruneCore::IEqualiserBand, IEqualiserBandData> equaliserBands;
    Repository<KestruneCore::IPassband, KestruneCore::IPassbandData> passbands;
    // Mixed the other way round, object type from this namespace and record type from
    // KestruneCore, as in graphicEqualiserBands.
    Repository<IPanner, KestruneCore::IPanData> panners;
    Repository<KestruneCore::IDynamicsProcessor, KestruneCore::IDynamicsProcessorData> dynamicsProcessors;
    Repository<KestruneCore::IKeyedDynamics, KestruneCore::IKeyedDynamicsData> keyedDynamics;
    Repository<KestruneCore::IMultiBandDynamics, KestruneCore::IMultiBandDynamicsData> multiBandDynamics;
    Repository<KestruneCore::IValvora, KestruneCore::IValvoraData> valvoras;
    Repository<KestruneCore::IChannelBusSend, KestruneCore::IChannelBusSendData> channelBusSends;
    Repository<KestruneCore::IMatrixBusSend, KestruneCore::IMatrixBusSendData> matrixBusSends;
    Repository<IGraphicEqualiserBand, KestruneCore::IGraphicEqualiserBandData> graphicEqualiserBands;
    Repository<KestruneCore::IGraphicEqualiser, KestruneCore::IGraphicEqualiserData> graphicEqualisers;
    Repository<KestruneCore::IReceiverSocket, KestruneCore::IReceiverSocketData> receiverSockets;
    Repository<KestruneCore::ISenderSocket, KestruneCore::ISenderSocketData> senderSockets;
    Repository<KestruneCore::IInsert, KestruneCore::IInsertData> inserts;
    Repository<KestruneCore::IOutput, KestruneCore::IOutputData> outputs;
    // The one pair with both types from this namespace.
    Repository<IAutomixer, IAutomixerData> automixers;
};

} // namespace Kestrune::Core
