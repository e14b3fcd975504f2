#pragma once

namespace Kestrune::UI {

// The settings and notification types of QML module "kestrune" 1.0: the settings and the
// notifications are owned by the program; the notification center is a singleton of each
// QML engine.
class SettingsModule
{
public:
    static void registerUncreatables();
    static void registerTypes();
};

} // namespace Kestrune::UI
