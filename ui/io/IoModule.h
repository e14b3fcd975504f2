#pragma once

namespace Kestrune::UI {

// The I/O and routing types of QML module "kestrune" 1.0.
class IoModule
{
public:
    static void registerUncreatables();
    static void registerTypes();
};

} // namespace Kestrune::UI
