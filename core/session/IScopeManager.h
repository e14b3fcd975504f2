#pragma once

#include "core/console/ChannelType.h"

#include <QObject>

namespace Kestrune::Core {
class IPanner;
}

namespace KestruneCore {

class IDynamicsProcessor;
class IEffect;
class IEqualiser;
class IEqualiserBand;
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

public slots:
    // Each new object is recorded so that its recall safe is kept with the session.
    virtual void registerEffect(KestruneCore::IEffect* effect) = 0;
    virtual void registerReceiverSocket(KestruneCore::IReceiverSocket* socket) = 0;
    virtual void registerSenderSocket(KestruneCore::ISenderSocket* socket) = 0;
};

} // namespace KestruneCore
