#pragma once

namespace Kestrune::UI {

// QML module "Kestrune.Ranges" 1.0: the value limits of the scene, the enumeration
// holders as uncreatable types and the property holders as singletons.
class RangesModule
{
public:
    static constexpr const char* Uri = "Kestrune.Ranges";

    // The singletons. EqRange and CompressorRange are also uncreatable types of the same
    // names; the registration made last decides what the name means in QML, and only the
    // singleton shows the properties, so this runs after registerUncreatables().
    static void registerTypes();
    static void registerUncreatables();
};

} // namespace Kestrune::UI
