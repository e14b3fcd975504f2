#pragma once

namespace Kestrune::UI {

// QML module "kestrune" 1.0: the enumeration holders the scene names and the "Rotaries"
// attached type.
class KestruneModule
{
public:
    static constexpr const char* Uri = "kestrune";

    static void registerTypes();
    static void registerUncreatables();
};

} // namespace Kestrune::UI
