#pragma once

#include "core/session/IScopeManager.h"

#include <QString>
#include <QStringList>

// A scope manager that answers every predicate with `answer` and keeps each question as
// "predicate(channel type, channel number, snapshot id)" and each registration, in order.
class RecordingScopeManager : public KestruneCore::IScopeManager
{
    Q_OBJECT

public:
    using IScopeManager::IScopeManager;

    bool dataLoadingIsEnabledForChannelInputRoute(KestruneCore::ChannelType type, quint16 number,
                                                  quint64 snapshotId) override
    {
        return ask("channelInputRoute", type, number, snapshotId);
    }
    bool dataLoadingIsEnabledForPreProcessingInsert(KestruneCore::ChannelType type, quint16 number,
                                                    quint64 snapshotId) override
    {
        return ask("preProcessingInsert", type, number, snapshotId);
    }
    bool dataLoadingIsEnabledForPostProcessingInsert(KestruneCore::ChannelType type, quint16 number,
                                                     quint64 snapshotId) override
    {
        return ask("postProcessingInsert", type, number, snapshotId);
    }
    bool dataLoadingIsEnabledForKeyedDynamics(KestruneCore::ChannelType type, quint16 number,
                                              quint64 snapshotId) override
    {
        return ask("keyedDynamics", type, number, snapshotId);
    }
    bool dataLoadingIsEnabledForDirectOuts(KestruneCore::ChannelType type, quint16 number,
                                           quint64 snapshotId) override
    {
        return ask("directOuts", type, number, snapshotId);
    }
    bool dataLoadingIsEnabledForMatrixInput(quint16 number, quint64 snapshotId) override
    {
        calls << QStringLiteral("matrixInput(%1, %2)").arg(number).arg(snapshotId);
        return answer;
    }

    void registerEffect(KestruneCore::IEffect* effect) override { effects << effect; }
    void registerReceiverSocket(KestruneCore::IReceiverSocket* socket) override { receivers << socket; }
    void registerSenderSocket(KestruneCore::ISenderSocket* socket) override { senders << socket; }

    bool answer = true;
    QStringList calls;
    QList<KestruneCore::IEffect*> effects;
    QList<KestruneCore::IReceiverSocket*> receivers;
    QList<KestruneCore::ISenderSocket*> senders;

private:
    bool ask(const char* predicate, KestruneCore::ChannelType type, quint16 number, quint64 snapshotId)
    {
        calls << QStringLiteral("%1(%2, %3, %4)").arg(predicate).arg(int(type)).arg(number).arg(snapshotId);
        return answer;
    }
};
