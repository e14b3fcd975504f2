#pragma once

#include "core/console/ChannelType.h"

#include <QObject>

namespace KestruneCore {

class IEffect;
class IReceiverSocket;
class ISenderSocket;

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

public slots:
    // Each new object is recorded so that its recall safe is kept with the session.
    virtual void registerEffect(KestruneCore::IEffect* effect) = 0;
    virtual void registerReceiverSocket(KestruneCore::IReceiverSocket* socket) = 0;
    virtual void registerSenderSocket(KestruneCore::ISenderSocket* socket) = 0;
};

} // namespace KestruneCore
