#pragma once

namespace Kestrune::UI {

// The layout types of QML module "kestrune" 1.0: the banks and the bank list are owned by the
// program; views declare their own channel lists.
class LayoutModule
{
public:
    static void registerUncreatables();
    static void registerTypes();
};

} // namespace Kestrune::UI
