#pragma once

namespace Kestrune::UI {

// The channel-strip facades of QML module "kestrune" 1.0, made by C++, and the few types
// the views create themselves (the matrix selection, the effect-type picker's lists).
class StripModule
{
public:
    // The module of the effect-type picker's lists.
    static constexpr const char* EffectsUri = "Kestrune.FX";

    static void registerUncreatables();
    static void registerTypes();
};

} // namespace Kestrune::UI
