#pragma once

namespace Kestrune::UI {

// The expansion-card types of QML module "kestrune" 1.0.
class ExoModule
{
public:
    static void registerUncreatables();
};

} // namespace Kestrune::UI
