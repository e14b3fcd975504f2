#pragma once

namespace Kestrune::UI {

// The routing types of QML module "kestrune" 1.0.
class RoutingModule
{
public:
    static void registerUncreatables();
    static void registerTypes();
};

} // namespace Kestrune::UI
