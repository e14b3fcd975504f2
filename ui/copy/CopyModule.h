#pragma once

namespace Kestrune::UI {

// The channel-copy types of QML module "kestrune" 1.0: each copying view declares its own
// scope model and copy monitor; the items are reached through the model, and their type
// carries the Scope names.
class CopyModule
{
public:
    static void registerUncreatables();
    static void registerTypes();
};

} // namespace Kestrune::UI
