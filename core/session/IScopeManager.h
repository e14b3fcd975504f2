#pragma once

#include "core/console/ChannelType.h"

#include <QObject>

namespace Kestrune::Core {
class IPanner;
}

namespace KestruneCore {

class IAudioChannel;
class IBusChannel;
class IChannel;
class IDynamicsProcessor;
class IEffect;
class IEqualiser;
class IEqualiserBand;
class IInput;
class IInputChannel;
class IInsert;
class IKeyedDynamics;
class IMultiBandDynamics;
class IOutput;
class IPassband;
class IReceiverSocket;
class ISenderSocket;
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

public slots:
    // Each new object is recorded so that its recall safe is kept with the session.
    virtual void registerEffect(KestruneCore::IEffect* effect) = 0;
    virtual void registerReceiverSocket(KestruneCore::IReceiverSocket* socket) = 0;
    virtual void registerSenderSocket(KestruneCore::ISenderSocket* socket) = 0;
};

} // namespace KestruneCore
