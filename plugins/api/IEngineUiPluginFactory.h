#pragma once

#include "plugins/api/IConsoleUIPluginFactory.h"

namespace Kestrune::UI {

class IEngineUiPlugin;

// The factory of a UI plug-in that also talks to the engine manager. Exported under the
// identifier of IConsoleUIPluginFactory; the host recognises it by its type.
class IEngineUiPluginFactory : public IConsoleUIPluginFactory
{
public:
    ~IEngineUiPluginFactory() override = default;

    // Called instead of create, in the GUI thread.
    virtual std::shared_ptr<IEngineUiPlugin> createEnginePlugin(const QString& folder,
                                                               std::shared_ptr<IConsoleUiInterface> uiInterface) = 0;
};

} // namespace Kestrune::UI
