#pragma once

namespace Kestrune::UI {

// The preset types of QML module "kestrune" 1.0: presets and groups belong to the groups
// model and are only named by the views (for the preset enums and the groups' items);
// the views declare their own file-operation monitors.
class PresetsModule
{
public:
    static void registerUncreatables();
    static void registerTypes();
};

} // namespace Kestrune::UI
