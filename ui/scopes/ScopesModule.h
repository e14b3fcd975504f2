#pragma once

namespace Kestrune::UI {

// The recall-safe types of QML module "kestrune" 1.0; all of them are made by C++.
class ScopesModule
{
public:
    static void registerUncreatables();
};

} // namespace Kestrune::UI
