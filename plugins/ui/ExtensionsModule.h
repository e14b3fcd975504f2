#pragma once

namespace Kestrune::UI {

// QML module "Kestrune.Extensions" 1.0: the plug-in list the main menu and the extension
// views create. The application registers it with the scene's other modules.
class ExtensionsModule
{
public:
    static constexpr const char* Uri = "Kestrune.Extensions";

    static void registerTypes();
};

} // namespace Kestrune::UI
