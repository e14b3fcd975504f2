#pragma once

#include "core/console/ChannelType.h"

#include <QObject>

namespace Kestrune::Core {
class IAutomixer;
class IGraphicEqualiserBand;
class IPanner;
} // namespace Kestrune::Core

namespace KestruneCore {

class IAudioChannel;
class IBusChannel;
class IChannel;
class IChannelBusSend;
class IControlGroupChannel;
class IDynamicsProcessor;
class IEffect;
class IEqualiser;
class IEqualiserBand;
class IGraphicEqualiser;
class IInput;
class IInputChannel;
class IInsert;
class IKeyedDynamics;
class IMatrixBusSend;
class IMatrixInput;
class IMultiBandDynamics;
class IOutput;
class IPassband;
class IReceiverSocket;
class ISenderSocket;
class ISoloChannel;
class IValvora;

// The recall-scope manager: records the objects that take part in recalls and answers,
// for one object and the snapshot being recalled, whether the recall may change it.
// The snapshot id changes no answer; it is handed on for the objects that ask back.
class IScopeManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IScopeManager() override = default;

    virtual bool dataLoadingIsEnabledForChannelInputRoute(ChannelType channelType, quint16 channelNumber,
                                                          quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForPreProcessingInsert(ChannelType channelType, quint16 channelNumber,
                                                            quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForPostProcessingInsert(ChannelType channelType, quint16 channelNumber,
                                                             quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForKeyedDynamics(ChannelType channelType, quint16 channelNumber,
                                                      quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForDirectOuts(ChannelType channelType, quint16 channelNumber,
                                                   quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForMatrixInput(quint16 matrixInputNumber, quint64 snapshotId) = 0;

    // Whether a recall may load the stored values of a processing block, by the recall
    // flags of the block's channel: the equaliser flag for an equaliser and its bands; for
    // a filter pair the flag of its kind (equaliser filter, multiband or keyed dynamics);
    // the pan flag for a channel's panner and the aux-send flag for a send's; the multiband
    // or keyed flag for a dynamics processor by its dynamics type; the pre- or
    // post-insert flag by insert type (other inserts always); the output-route flag for
    // an output.
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IEqualiser* equaliser, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IEqualiserBand* band, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IPassband* passband, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(Kestrune::Core::IPanner* panner, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IDynamicsProcessor* processor, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IMultiBandDynamics* dynamics, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IKeyedDynamics* dynamics, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IValvora* valvora, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IInsert* insert, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IOutput* output, quint64 snapshotId) = 0;

    // The input stage as a whole is always loaded; its values follow the trim, delay and
    // balance-and-width flags of its channel. Gain tracking is never taken from a snapshot.
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IInput* input, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForInputTrim(KestruneCore::IInput* input, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForInputDelay(KestruneCore::IInput* input, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForInputBalanceAndWidth(KestruneCore::IInput* input, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForInputGainTracking(KestruneCore::IInput* input, quint64 snapshotId) = 0;

    // Channels as a whole are always loaded; their values follow the flags of their
    // channel scope. Solo target bus, gang ids and the EQ/dynamics order are never taken
    // from a snapshot.
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IInputChannel* channel, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IBusChannel* channel, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForChannelName(KestruneCore::IChannel* channel, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForChannelStereo(KestruneCore::IChannel* channel, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForChannelAmm(KestruneCore::IChannel* channel, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForChannelGain(KestruneCore::IChannel* channel, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForChannelMute(KestruneCore::IChannel* channel, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForChannelSoloBus(KestruneCore::IChannel* channel, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForGangs(KestruneCore::IChannel* channel, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForEqDynamicsOrder(KestruneCore::IAudioChannel* channel, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForBusMode(KestruneCore::IBusChannel* channel, quint64 snapshotId) = 0;
    // Whether recalled fader gains ramp; a session-wide setting.
    virtual bool crossfadeEnabled(KestruneCore::IChannel* channel, quint64 snapshotId) = 0;

    // A send follows the group-send or aux-send flag of its sending channel by the mode
    // of the bus it feeds.
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IChannelBusSend* send, quint64 snapshotId) = 0;
    // Objects with a safe of their own: the stored safe is taken into the object first;
    // the global record of the kind protects all of them.
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IGraphicEqualiser* equaliser, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(Kestrune::Core::IGraphicEqualiserBand* band, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IMatrixBusSend* send, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IEffect* effect, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(Kestrune::Core::IAutomixer* automixer, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IControlGroupChannel* channel, quint64 snapshotId) = 0;
    // Solo channels are never changed by a recall.
    virtual bool dataLoadingIsEnabledFor(KestruneCore::ISoloChannel* channel, quint64 snapshotId) = 0;
    // A receiver routed from a sender that refuses routing on recall is left alone.
    virtual bool dataLoadingIsEnabledFor(KestruneCore::IReceiverSocket* socket, quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledFor(KestruneCore::ISenderSocket* socket, quint64 snapshotId) = 0;
    // Control-group names follow the session's name switch and the group's own safe.
    virtual bool dataLoadingIsEnabledForChannelName(KestruneCore::IControlGroupChannel* channel,
                                                    quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForControlGroupMembers(KestruneCore::IControlGroupChannel* channel,
                                                            quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForControlGroupMode(KestruneCore::IControlGroupChannel* channel,
                                                         quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForGraphicEqualiserGang(KestruneCore::IGraphicEqualiser* equaliser,
                                                             quint64 snapshotId) = 0;
    virtual bool dataLoadingIsEnabledForDelayTapTempoEnabled(KestruneCore::IEffect* effect, quint64 snapshotId) = 0;

public slots:
    // Each new object is recorded so that its recall safe is kept with the session. The
    // socket registrations may come from "EngineThread".
    virtual void registerEffect(KestruneCore::IEffect* effect) = 0;
    virtual void registerReceiverSocket(KestruneCore::IReceiverSocket* socket) = 0;
    virtual void registerSenderSocket(KestruneCore::ISenderSocket* socket) = 0;
    virtual void registerInputChannel(KestruneCore::IInputChannel* channel) = 0;
    // Buses are remembered for the aux or group kind of their global record; only on the
    // thread that builds the console.
    virtual void registerBusChannel(KestruneCore::IBusChannel* channel) = 0;
    virtual void registerControlGroupChannel(KestruneCore::IControlGroupChannel* channel) = 0;
    virtual void registerGraphicEqualiser(KestruneCore::IGraphicEqualiser* equaliser) = 0;
    virtual void registerMatrixInput(KestruneCore::IMatrixInput* input) = 0;
};

} // namespace KestruneCore
