#pragma once

#include "engine/manager/EngineManagerBase.h"

#include <QList>

// An engine manager that only owns what is built under it and keeps the engine messages
// handed to it.
class FakeEngineManager : public EMS::EngineManagerBase
{
    Q_OBJECT

public:
    QList<EMS::EngineMessage> sent;

    void processConsoleMessage(const EMS::ConsoleMessage&) override {}
    void processMeterMessage(EMS::MeterMessageType, float) override {}
    void closeEngineComms() override {}
    void startEngineMessaging() override {}
    void stopEngineMessaging() override {}
    void resetEngine() override {}
    void setSyncSource(Kestrune::SyncSourceOption) override {}
    void sendEngineMessage(const EMS::EngineMessage& message) override { sent << message; }
};
