#pragma once

namespace Kestrune::UI {

// Every QML module of the scene's C++ types. The application registers them once at
// start-up, uncreatable types first: some names are registered twice and the later
// registration must be the singleton.
class SceneModules
{
public:
    static void registerUncreatables();
    static void registerTypes();
};

} // namespace Kestrune::UI
