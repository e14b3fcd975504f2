#pragma once

#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/MeterMessageType.h"

#include <QObject>

#include <memory>

namespace EMS {
class IEngineManager;
}

namespace Kestrune {
class IAudioSocketController;
}

namespace KestruneCore {
class ISession;
}

namespace Kestrune::Core {

class EngineInfo;

// The program's one way into the engine layer. Lives in the engine thread; console
// messages, meter settings and sessions arrive there through queued connections.
class IEngine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IEngine() override = default;

    virtual void start() = 0;
    // Never null; owned by the engine.
    virtual EngineInfo* engineInfo() const = 0;
    // Null once the engine is stopped.
    virtual EMS::IEngineManager* engineManager() const = 0;
    // Callable from any thread.
    virtual void informSessionDataLoadStart(bool first_load) = 0;
    virtual void informSessionDataLoadEnd() = 0;
    virtual std::shared_ptr<Kestrune::IAudioSocketController> localSocketController() const = 0;

public slots:
    virtual void processConsoleMessage(const EMS::ConsoleMessage& message) = 0;
    virtual void processMeterMessage(EMS::MeterMessageType message_type, float value) = 0;
    virtual void registerSession(KestruneCore::ISession* session) = 0;
    virtual void stopEngine() = 0;
};

} // namespace Kestrune::Core
