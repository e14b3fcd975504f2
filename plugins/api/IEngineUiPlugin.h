#pragma once

#include "plugins/api/IConsoleUiPlugin.h"

namespace EMS {
class IEngineManager;
}

namespace Kestrune::UI {

// A UI plug-in that is handed the engine manager once it is made.
class IEngineUiPlugin : public IConsoleUiPlugin
{
public:
    ~IEngineUiPlugin() override = default;

    // The manager lives in the engine thread and is null once the engine has stopped.
    virtual void setEngineManager(EMS::IEngineManager* engineManager) = 0;
};

} // namespace Kestrune::UI
