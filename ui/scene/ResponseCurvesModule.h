#pragma once

namespace Kestrune::UI {

// QML module "Kestrune.ResponseCurves" 1.0: the fader and meter laws as singletons.
class ResponseCurvesModule
{
public:
    static constexpr const char* Uri = "Kestrune.ResponseCurves";

    static void registerTypes();
};

} // namespace Kestrune::UI
