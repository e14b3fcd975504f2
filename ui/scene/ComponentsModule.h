#pragma once

namespace Kestrune::UI {

// QML module "Kestrune.Components" 1.0: the scene's own items.
class ComponentsModule
{
public:
    static constexpr const char* Uri = "Kestrune.Components";

    static void registerTypes();
};

} // namespace Kestrune::UI
