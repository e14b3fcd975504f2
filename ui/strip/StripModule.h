#pragma once

namespace Kestrune::UI {

// The channel-strip facades of QML module "kestrune" 1.0; all of them are made by C++.
class StripModule
{
public:
    static void registerUncreatables();
};

} // namespace Kestrune::UI
