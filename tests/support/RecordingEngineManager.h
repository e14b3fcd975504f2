/*
 * Logs engine manager calls by name in one list and keeps the arguments of console messages, meter
 * messages and sync source changes in lists of their own. The shared list gives the order across
 * kinds of call, while the n-th entry of one kind matches the n-th item in its argument list.
 * Nothing is passed on to an engine.
 */
#pragma once

#include "engine/manager/EngineManagerBase.h"

#include <QList>
#include <QStringList>

// An engine manager that records the calls the engine facade makes, by name, in order.
class RecordingEngineManager : public EMS::EngineManagerBase
{
    Q_OBJECT

public:
    QStringList calls;
    QList<EMS::ConsoleMessage> consoleMessages;
    QList<QPair<EMS::MeterMessageType, float>> meterMessages;
    QList<Kestrune::SyncSourceOption> syncSources;

    void processConsoleMessage(const EMS::ConsoleMessage& message) override
    {
        calls << "processConsoleMessage";
        consoleMessages << message;
    }
    void processMeterMessage(EMS::MeterMessageType type, float value) override
    {
        calls << "processMeterMessage";
        meterMessages << qMakePair(type, value);
    }
    void closeEngineComms() override { calls << "closeEngineComms"; }
    void startEngineMessaging() override { calls << "startEngineMessaging"; }
    void stopEngineMessaging() override { calls << "stopEngineMessaging"; }
    void resetEngine() override { calls << "resetEngine"; }
    void setSyncSource(Kestrune::SyncSourceOption source) override
    {
        calls << "setSyncSource";
        syncSources << source;
    }
    // Only the call is noted; the message content is dropped, unlike with console and meter
    // messages.
    void sendEngineMessage(const EMS::EngineMessage&) override { calls << "sendEngineMessage"; }
};
