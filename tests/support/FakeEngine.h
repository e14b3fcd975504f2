#pragma once

#include "engine/manager/EngineInfo.h"
#include "engine/manager/IEngine.h"

// An engine that does nothing but hold its engine information, which a test writes as
// the engine thread would, and answer the engine manager the test gives it.
class FakeEngine : public Kestrune::Core::IEngine
{
public:
    FakeEngine()
        : info(new Kestrune::Core::EngineInfo(this))
    {
    }

    Kestrune::Core::EngineInfo* const info;
    // What engineManager() answers.
    EMS::IEngineManager* manager = nullptr;

    void start() override {}
    Kestrune::Core::EngineInfo* engineInfo() const override { return info; }
    EMS::IEngineManager* engineManager() const override { return manager; }
    void informSessionDataLoadStart(bool) override {}
    void informSessionDataLoadEnd() override {}
    std::shared_ptr<Kestrune::IAudioSocketController> localSocketController() const override { return nullptr; }
    void processConsoleMessage(const EMS::ConsoleMessage&) override {}
    void processMeterMessage(EMS::MeterMessageType, float) override {}
    void registerSession(KestruneCore::ISession*) override {}
    void stopEngine() override {}
};
