#pragma once

#include <QString>

namespace Kestrune::UI {

class IConsoleUiPlugin;

// One entry of the UI plug-in list: the folder of its library (empty for a core plug-in
// shown through the simple view) and the plug-in, valid while the manager lives.
class PluginInfo
{
public:
    PluginInfo() = default;
    PluginInfo(const QString& folder, IConsoleUiPlugin* plugin)
        : folder(folder), plugin(plugin)
    {
    }

    QString folder;
    IConsoleUiPlugin* plugin = nullptr;
};

} // namespace Kestrune::UI
